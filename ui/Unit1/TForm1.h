#pragma once

#include "clock/ClockState.h"
#include "clock/GameClock.h"
#include "clock/RealClock.h"
#include "store/DataFiles.h"
#include "store/MemoFile.h"
#include "ui/Unit1/CompactMode.h"
#include "ui/Unit1/MemoEdit.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

namespace pomelk {

class DisplayLabel;
class TForm2;
class TMediaPlayer;
class TMemIniFile;

// What the main window takes from its surroundings: where its settings, memo and sound files
// are, and the real clock: the local time, and the time that has passed on a clock that goes
// on while the computer sleeps. A game minute lasts one tick of Timer1.
struct FormContext {
    DataFiles files;
    std::function<RealTime()> now;
    std::function<std::int64_t()> elapsed = elapsedMs;
    int tickIntervalMs = 5000;
};

// The main window: the game time and the alarm time side by side over the memo. Stays on top
// of other windows, switches to a borderless compact mode on a double-click of its cream
// background and is dragged by it. Holds the clock state for the whole run.
class TForm1 : public QWidget, public ClockState {
    Q_OBJECT
public:
    explicit TForm1(FormContext context, QWidget* parent = nullptr);
    ~TForm1() override;

    DisplayLabel* lbl_T = nullptr;
    DisplayLabel* lbl_A = nullptr;
    DisplayLabel* lbl_Tsub = nullptr;
    DisplayLabel* lbl_Asub = nullptr;
    MemoEdit* Memo1;
    QTimer* Timer1;
    TMediaPlayer* MediaPlayer1;
    // The memo's one timer (TForm1Memo.cpp): reads a memo file that another program held at
    // start-up again at each interval, until it can be read or the user types; otherwise
    // saves the memo in the background, so that a crash or a power cut loses little, an
    // interval after typing stops, and for typing that never pauses at the latest
    // memoSaveCapMs after the first change not yet saved.
    QTimer* memoTimer;
    int memoSaveCapMs = 10000;

    // The settings dialog, created after this window.
    void setSettingsDialog(TForm2* dialog) { Form2 = dialog; }

    void tmSettings();
    void CalcT1T2T3();

    bool FormClose(); // false: the window stays open
    // The session asks for its data, or is ending: stores what the close stores, reporting
    // failures on standard error instead of in boxes, as nobody may be there to answer one. A
    // memo that cannot be saved goes to a recovery file, as at a close. The window stays as it
    // is.
    void FormEndSession();
    void FormCreate();
    void FormDblClick();
    void FormMouseDown(Qt::MouseButton button, QPoint pos);
    void FormResize();
    void lbl_TDblClick();
    void Timer1Timer();

    bool isCompact() const { return windowFlags().testFlag(Qt::FramelessWindowHint); }
    RecordedGeometry recordedGeometry() const { return {iFormH, iFormW, iClieH, iClieW}; }
    // The window with the frame that the window manager draws around it now.
    QRect outerGeometry() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layOutControls();
    void setStayOnTop(bool onTop);
    void setAlarmLabelsEnabled(bool enabled);
    void keepLabelsReadable();
    void placeFromSettings(TMemIniFile& ini);
    void readClockState(TMemIniFile& ini);
    void storePlacement();
    QString memoText() const;
    // Whether the memo has anything for the memo file: a memo file that this run has not
    // loaded is neither replaced nor set aside unless the user typed, and one that holds the
    // text already is left as it is (the user may have made it read-only).
    bool memoToSave(const QString& text) const {
        return (memoState_ == MemoState::Ready || memoState_ == MemoState::Failing) &&
               !memoFile_.holds(text);
    }
    // Loads the memo file into the memo. A file that another program holds is read again
    // later, without a box; the other errors are thrown.
    void loadMemo(HeldFileWait wait);
    void waitForMemo();
    void memoChanged();
    void memoTimerFired();
    void saveMemo(const QString& text, const std::function<void(const QString&)>& tell,
                  HeldFileWait wait = HeldFileWait::Brief);
    // Where the text is safe when the memo file cannot take it; none when no place took it.
    std::optional<QString> recoverMemo(const QString& text);
    void autoSaveMemo();
    // Ends the wait for a pause in typing, as a save is about to come; a memo still Waiting
    // goes on being read again.
    void cancelMemoSave();
    // A save at the close or the session's end failed, and has been told: the timer tries
    // again.
    void retryMemoSave();
    void playAlarmSound();
    void startDrag(QPoint global);
    void stepModeSwitch();
    void holdClientArea();
    void askForHeldClientArea();
    void keepClientAreaHeld();
    void releaseClientArea();
    QRect deviceClientArea() const;

    std::int32_t iFormH = 0;
    std::int32_t iFormW = 0;
    std::int32_t iClieH = 0;
    std::int32_t iClieW = 0;
    Bool4 blDoubleClick = kFalse4;

    FormContext context_;
    GameClock gameClock_;
    MemoFile memoFile_;
    TForm2* Form2 = nullptr;
    QMargins borderedFrame_;  // the frame around the client area before compact mode
    QSize givenClientSize_;   // the client size that start-up gave the window
    QPoint manualDragOffset_; // cursor position within the window during a manual drag
    bool manualDrag_ = false; // the window follows the mouse by our own moves
    enum class MemoState { Waiting, Unread, Ready, Failing }; // drawn in TForm1Memo.cpp
    MemoState memoState_ = MemoState::Unread;
    QDeadlineTimer memoSaveCap_{QDeadlineTimer::Forever};
    // How the last close that failed left the memo's text: in a recovery file, or nowhere. A
    // second close in a row that fails the same way ends the program, or asks to.
    enum class CloseFailure { None, TextSafe, TextLost };
    CloseFailure lastCloseFailure_ = CloseFailure::None;
    struct RecoveredMemo {
        QString text;
        QString path;
    };
    std::optional<RecoveredMemo> recovered_; // the text last written to a recovery file
    // Where a switch of mode puts the client area, once the window manager has drawn or taken
    // away the frame, and keeps it against the window manager's late answers until the switch
    // is over; null when none is under way. clientHoldCheck_ takes each step, the window
    // manager answering in its own time, and switchStepEnd_ bounds each.
    QRect heldClient_;
    QRect heldDevice_;           // the same in the display server's device pixels
    bool awaitingFrame_ = false; // the client area is yet to be asked for
    QDeadlineTimer switchStepEnd_;
    QRect askedFrom_;    // where the client area stood (device pixels) when last asked for
    int clientAsks_ = 0; // the requests of this hold
    QTimer* clientHoldCheck_ = nullptr;
    static constexpr int kClientAsks = 2; // the first and one more
    // Long enough for any window manager at work, short enough not to be felt without one.
    static constexpr int kFrameWaitMs = 500;
    static constexpr int kClientHoldMs = 2000;
    QPoint dragFrom_;        // where the left button went down on the cream background
    bool dragArmed_ = false; // that press drags once the pointer moves far enough
};

} // namespace pomelk
