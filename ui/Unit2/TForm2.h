#pragma once

#include "clock/ClockState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <optional>

namespace pomelk {

// The settings dialog: the time side (left) corrects the game time to what the game shows,
// the alarm side (right) sets the alarm. It keeps no values of its own: each opening takes
// them from the main window's clock state, and the caller reads the chosen ones back from
// its controls: the lists' currentIndex() (-1 when empty) and the check boxes' isChecked().
class TForm2 : public QDialog {
    Q_OBJECT
public:
    // What ShowModal returns.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // The controls, made as the dialog is first shown, which keeps the cost of their fonts
    // out of the program's start-up.
    struct Controls {
        QComboBox* cb_T1;
        QLabel* Label3;
        QComboBox* cb_T2;
        QComboBox* cb_T3;
        QComboBox* cb_A1;
        QComboBox* cb_A2;
        QComboBox* cb_A3;
        QPushButton* btn_OKA;
        QPushButton* btn_CanA;
        QCheckBox* ch_Alarm;
        QCheckBox* ch_Sound;
        QLabel* lbl_SoundMes;
        QLabel* Label2;
        QLabel* Label1;
        QLabel* Label4;
        QLabel* Label5;
        QPushButton* btn_OKT;
        QPushButton* btn_CanT;
    };

    explicit TForm2(ClockState& form1State, QWidget* parent = nullptr);

    // The controls of a dialog that has been shown, during ShowModal and after it. Asking
    // before the first show is a fault of the caller and ends the program.
    const Controls& controls() const;

    // Shows the dialog modally with the clock state's values and returns mrOk after either
    // confirm button, mrCancel otherwise; bl_TorA_isT then tells which side was confirmed.
    int ShowModal();

    void AlarmEnabelSet(Bool4 bl);

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void btn_OKAClick(QObject* Sender);
    void ch_AlarmClick(QObject* Sender);

    // Every way of cancelling ends here, the title bar's close box included.
    void reject() override;
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void makeControls();
    Controls layOutControls();
    void centreOnMainWindow();

    ClockState& form1_;
    std::optional<Controls> controls_;
    bool placed_ = false; // the first opening has centred the dialog
};

} // namespace pomelk
