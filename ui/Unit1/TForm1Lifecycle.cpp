// Start-up and close of the main window: restoring and storing its place, the clock state
// and the memo.
#include "TForm1.h"
#include "platform/Logging.h"
#include "platform/MessageBoxes.h"
#include "platform/TApplication.h"
#include "platform/WindowSystem.h"
#include "store/SettingsKeys.h"
#include "ui/Unit1/DisplayLabel.h"
#include "ui/Unit1/Placement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <utility>

namespace pomelk {
namespace {

QList<QRect> screenRects() {
    QList<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens())
        rects.append(screen->geometry());
    return rects;
}

} // namespace

void TForm1::FormCreate() {
    {
        TMemIniFile ini(context_.files.settingsPath);
        placeFromSettings(ini);
        readClockState(ini);
        setAlarmLabelsEnabled(bl_ch_Alarm != 0);
    }
    FormResize();
    Memo1->setPlainText(memoFile_.load());
    CalcT1T2T3();
    blSetNow = kTrue4;
    Timer1Timer();
}

void TForm1::placeFromSettings(TMemIniFile& ini) {
    // Measured from the screen's origin, with the window's design size: a stored client size
    // makes the window grow to the right and downwards from there.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize design = frameGeometry().size();
    const QPoint centred(centringDefault(work.width(), design.width()),
                         centringDefault(work.height(), design.height()));
    QPoint outerTopLeft;
    outerTopLeft.setY(readSetting(ini, settings::Form1Top2, centred.y()));
    outerTopLeft.setX(readSetting(ini, settings::Form1Left2, centred.x()));
    const QSize client(readSetting(ini, settings::Form1ClientWidth2),
                       readSetting(ini, settings::Form1ClientHeight2));
    // A place stored on a display that is gone would leave the clock out of reach.
    const QSize frame = design - size();
    if (isOffEveryScreen(QRect(outerTopLeft, client + frame), screenRects()))
        outerTopLeft = centred;
    move(outerTopLeft);
    resize(client);
    givenClientSize_ = client;
    if (!canPlaceWindows())
        qCWarning(lcPomelk,
                  "%s: on native Wayland the compositor places the window and decides whether it "
                  "stays on top, so the clock opens where the compositor puts it and the stored "
                  "place is kept as it is; QT_QPA_PLATFORM=xcb runs it through XWayland, where "
                  "both work",
                  qPrintable(QGuiApplication::platformName()));
}

void TForm1::readClockState(TMemIniFile& ini) {
    tSvrStartTime = readSetting(ini, settings::tSvrStartTime);
    iSvrStartUtcOffset = readSetting(ini, settings::iSvrStartUtcOffset);
    i_cb_A1 = readSetting(ini, settings::i_cb_A1);
    i_cb_A2 = readSetting(ini, settings::i_cb_A2);
    i_cb_A3 = readSetting(ini, settings::i_cb_A3);
    bl_ch_Alarm = toBool4(readSetting(ini, settings::bl_ch_Alarm));
    bl_ch_Sound = toBool4(readSetting(ini, settings::bl_ch_Sound));
}

bool TForm1::FormClose() {
    stopMemoSaveTimers();
    // The memo is a file of its own: a settings file that cannot be written keeps the window
    // open, but must not keep the memo from being saved.
    const bool placementStored = runGuarded([this] { storePlacement(); });
    const bool memoSaved = runGuarded([this] { saveMemo(ShowMessage); });
    return placementStored && memoSaved;
}

void TForm1::FormEndSession() {
    stopMemoSaveTimers();
    runLogged([this] { storePlacement(); });
    runLogged([this] {
        saveMemo([](const QString& notice) { qCWarning(lcPomelk).noquote() << notice; });
    });
}

void TForm1::storePlacement() {
    TMemIniFile ini(context_.files.settingsPath);
    // A minimised window reports its restored placement here. The frame is asked of the system
    // afresh (Qt's figure may be one from before the last change of mode), in its device
    // pixels, and converted once: Qt's figures for the client area and the frame, each rounded
    // on its own, moved a scaled window by its title bar's height at every close. Where the
    // platform cannot tell where the window is, the stored place stays as it was.
    const DevicePlacement device = devicePlacement(this);
    if (canPlaceWindows()) {
        const QPoint frame =
            fromDevicePixels(device.frameTopLeft, device.scale, device.screenOrigin);
        writeSetting(ini, settings::Form1Top2, frame.y());
        writeSetting(ini, settings::Form1Left2, frame.x());
    }
    const QSize client =
        storedClientSize(givenClientSize_, device.clientSize, device.sizeStep, device.scale);
    writeSetting(ini, settings::Form1ClientWidth2, client.width());
    writeSetting(ini, settings::Form1ClientHeight2, client.height());
    ini.UpdateFile();
}

void TForm1::saveMemo(const std::function<void(const QString&)>& tell) {
    // The raw text keeps every character as typed (the plain text would turn no-break spaces
    // into blanks); its paragraph separators are written as CR LF.
    const auto setAside = memoFile_.save(Memo1->document()->toRawText());
    if (!setAside)
        return;
    const QString notice =
        setAside->reason == MemoFile::SetAside::Unread
            ? QStringLiteral("読み込めなかったメモファイルを「%1」として残しました")
            : QStringLiteral("ほかで書き換えられたメモファイルを「%1」として残しました");
    tell(notice.arg(setAside->path));
}

void TForm1::stopMemoSaveTimers() {
    memoSaveTimer->stop();
    memoSaveDeadline->stop();
}

// A text that is already in the file is not written again: another copy of the program then
// sees no change. A failing background save is shown once, not after every pause in typing;
// the close still reports every failure.
void TForm1::autoSaveMemo() {
    stopMemoSaveTimers();
    if (memoFile_.isSaved(Memo1->document()->toRawText()))
        return;
    const auto failure = failureOf([this] { saveMemo(ShowMessage); });
    if (!failure) {
        memoSaveFailing_ = false;
        return;
    }
    if (!std::exchange(memoSaveFailing_, true))
        ShowErrorBox(*failure); // which logs it too
    else
        qCWarning(lcPomelk).noquote() << *failure;
}

void TForm1::closeEvent(QCloseEvent* event) {
    event->setAccepted(FormClose());
}

} // namespace pomelk
