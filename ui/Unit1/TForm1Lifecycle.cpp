// Start-up and close of the main window: restoring and storing its place and the clock state,
// and the memo's part in both (the memo itself: TForm1Memo.cpp).
#include "TForm1.h"
#include "platform/DevicePixels.h"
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
#include <exception>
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
    // A memo that cannot be read costs the memo, never the clock: the game time is worked out
    // and shown whatever became of it, and the memo's error is reported after that.
    std::exception_ptr memoError;
    try {
        loadMemo(HeldFileWait::Brief);
    } catch (const std::exception&) {
        memoError = std::current_exception();
    }
    CalcT1T2T3();
    blSetNow = kTrue4;
    Timer1Timer();
    if (memoError)
        std::rethrow_exception(memoError);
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

// A close that fails keeps the window open the first time, so that the user learns of it.
// The memo's text is made safe first, in a recovery file when the memo file cannot take it;
// with the text safe, a second close in a row that fails ends the program rather than
// trapping the user in it.
//
// Where no folder takes the text either, the first such close keeps the window open with the
// text in it, so that the user can copy it elsewhere; a second one in a row asks whether to
// end without it, "No" being the default.
bool TForm1::FormClose() {
    cancelMemoSave();
    const QString text = memoText();
    // The memo is a file of its own: a settings file that cannot be written must not keep the
    // memo from being saved.
    const auto placementFailure = failureOf([this] { storePlacement(); });
    const auto memoFailure =
        memoToSave(text) ? failureOf([this, &text] { saveMemo(text, ShowMessage); }) : std::nullopt;
    if (!placementFailure && !memoFailure)
        return true;

    QStringList boxes;
    if (placementFailure)
        boxes.append(*placementFailure);
    CloseFailure failure = CloseFailure::TextSafe;
    if (memoFailure) {
        const auto recovery = recoverMemo(text);
        if (!recovery)
            failure = CloseFailure::TextLost;
        if (!recovery && lastCloseFailure_ == CloseFailure::TextLost) {
            for (const QString& box : std::as_const(boxes))
                ShowErrorBox(box);
            if (AskBeforeLoss(*memoFailure + u'\n' +
                              QStringLiteral("メモを保存できません。保存せずに終了すると、メモの"
                                             "内容は失われます。保存せずに終了しますか？")))
                return true;
            retryMemoSave();
            return false;
        }
        boxes.append(*memoFailure + u'\n' +
                     (recovery ? QStringLiteral("メモの内容は「%1」に保存しました。").arg(*recovery)
                               : QStringLiteral("メモの内容はどこにも保存できませんでした。"
                                                "閉じる前に、ほかの場所に写してください。")));
    }
    const bool ends = failure == CloseFailure::TextSafe && lastCloseFailure_ == failure;
    lastCloseFailure_ = failure;
    if (failure == CloseFailure::TextSafe && !ends)
        boxes.last() += QStringLiteral("\nもう一度閉じると終了します。");
    for (const QString& box : std::as_const(boxes))
        ShowErrorBox(box);
    // Saved in the background as soon as the file takes it again; this failure has been
    // shown.
    if (memoFailure && !ends)
        retryMemoSave();
    return ends;
}

void TForm1::FormEndSession() {
    cancelMemoSave();
    runLogged([this] { storePlacement(); });
    const QString text = memoText();
    if (!memoToSave(text))
        return;
    const auto failure = failureOf([this, &text] {
        saveMemo(text, [](const QString& notice) { qCWarning(lcPomelk).noquote() << notice; });
    });
    if (!failure)
        return;
    const auto recovery = recoverMemo(text);
    qCWarning(lcPomelk).noquote()
        << *failure + u'\n' +
               (recovery ? QStringLiteral("メモの内容は「%1」に保存しました。").arg(*recovery)
                         : QStringLiteral("メモの内容はどこにも保存できませんでした。"));
    // A logout that is cancelled leaves the clock running: the file gets the text once it
    // takes it again, and this failure has been told.
    retryMemoSave();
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

void TForm1::closeEvent(QCloseEvent* event) {
    event->setAccepted(FormClose());
}

} // namespace pomelk
