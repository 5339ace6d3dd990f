#pragma once

#include "clock/ClockState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace pomelk {

// The settings dialog: the time side (left) corrects the game time to what the game shows,
// the alarm side (right) sets the alarm. It keeps no values of its own: each opening takes
// them from the main window's clock state, and the caller reads the chosen ones back from
// the lists' currentIndex() (-1 when empty) and the check boxes' isChecked().
class TForm2 : public QDialog {
    Q_OBJECT
public:
    // What ShowModal returns.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // When the controls are made and the lists filled: with the dialog, or as it is first
    // shown, which keeps the cost of its fonts out of the program's start-up. Either way
    // they are in place before the dialog can take any input.
    enum class Controls { AtCreation, AtFirstShow };

    explicit TForm2(ClockState& form1State, QWidget* parent = nullptr,
                    Controls controls = Controls::AtCreation);

    QComboBox* cb_T1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cb_T2 = nullptr;
    QComboBox* cb_T3 = nullptr;
    QComboBox* cb_A1 = nullptr;
    QComboBox* cb_A2 = nullptr;
    QComboBox* cb_A3 = nullptr;
    QPushButton* btn_OKA = nullptr;
    QPushButton* btn_CanA = nullptr;
    QCheckBox* ch_Alarm = nullptr;
    QCheckBox* ch_Sound = nullptr;
    QLabel* lbl_SoundMes = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* btn_OKT = nullptr;
    QPushButton* btn_CanT = nullptr;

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
    bool hasControls() const { return cb_T1 != nullptr; }
    void makeControls();
    void layOutControls();
    void centreOnMainWindow();

    ClockState& form1_;
    bool placed_ = false; // the first opening has centred the dialog
};

} // namespace pomelk
