// The memo and its file, one small state machine:
//
//   state    what it means                         on                          next
//   -------  ------------------------------------  --------------------------  -------
//   (start)  the start-up load                     read                        Ready
//                                                  held, or folder missing     Waiting
//                                                  failed (a box)              Unread
//   Waiting  another program holds the file;       read again at each interval Ready
//            nothing for the file yet              ... and failed (a box)      Unread
//                                                  the user types              Ready
//   Unread   the file could not be read;           the user types              Ready
//            nothing for the file
//   Ready    the memo has text for the file        a save fails                Failing
//   Failing  a save failed and was shown once;     a save succeeds             Ready
//            tried again at each interval
//
// The close and the session's end leave the file alone while Waiting or Unread, and in
// Ready or Failing save unless the file holds the text already; an unread file is kept aside
// before it is replaced. Whether the text is saved or still pending is memoFile_.isSaved().
// One single-shot timer, memoTimer, reads the file again while Waiting and otherwise saves an
// interval after typing stops; a deadline, memoSaveCap_, saves typing that never pauses.
#include "TForm1.h"
#include "platform/Logging.h"
#include "platform/MessageBoxes.h"
#include "platform/TApplication.h"
#include "store/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <utility>

namespace pomelk {

void TForm1::loadMemo(HeldFileWait wait) {
    // A link into a folder that is not there yet (a synchronising tool's folder not mounted)
    // is waited for as a held file is, rather than taken for no memo at all.
    const QFileInfo memo(context_.files.memoPath);
    if (memo.isSymLink() && !memo.exists() &&
        !QFileInfo(QFileInfo(memo.symLinkTarget()).absolutePath()).isDir()) {
        waitForMemo();
        return;
    }
    QString text;
    try {
        text = memoFile_.load(wait);
    } catch (const EFileHeld&) {
        // Being held passes (a backup or synchronising tool): no box, the file is read again
        // in a while.
        waitForMemo();
        return;
    } catch (...) {
        memoState_ = MemoState::Unread;
        memoTimer->stop();
        throw;
    }
    memoTimer->stop();
    const QSignalBlocker loading(Memo1);
    Memo1->setPlainText(text);
    memoState_ = MemoState::Ready;
}

void TForm1::waitForMemo() {
    memoState_ = MemoState::Waiting;
    memoTimer->start();
}

// What the user typed is not replaced by the file's text, and reaches the file once typing
// pauses for the timer's interval, or at the cap.
void TForm1::memoChanged() {
    if (memoState_ == MemoState::Waiting || memoState_ == MemoState::Unread)
        memoState_ = MemoState::Ready;
    if (memoSaveCap_.isForever())
        memoSaveCap_.setRemainingTime(memoSaveCapMs);
    // Put off by each change only while the pause still ends before the cap.
    if (!memoTimer->isActive() || memoSaveCap_.remainingTime() > memoTimer->interval())
        memoTimer->start();
}

// The GUI thread waits for no file here: a held file fails at once, and the timer brings the
// next try.
void TForm1::memoTimerFired() {
    if (memoState_ == MemoState::Waiting)
        runGuarded([this] { loadMemo(HeldFileWait::None); });
    else
        autoSaveMemo();
}

// A text that is already in the file is not written again: another copy of the program then
// sees no change. A failing save is shown once, not at every try; the close still reports
// every failure.
void TForm1::autoSaveMemo() {
    cancelMemoSave();
    const QString text = memoText();
    if (memoFile_.isSaved(text)) {
        memoState_ = MemoState::Ready;
        return;
    }
    const auto failure =
        failureOf([this, &text] { saveMemo(text, ShowMessage, HeldFileWait::None); });
    if (!failure)
        return;
    // Started before the box, whose loop may stay open for long.
    memoTimer->start();
    if (std::exchange(memoState_, MemoState::Failing) != MemoState::Failing)
        ShowErrorBox(*failure); // which logs it too
    else
        qCWarning(lcPomelk).noquote() << *failure;
}

void TForm1::cancelMemoSave() {
    memoSaveCap_ = QDeadlineTimer(QDeadlineTimer::Forever);
    if (memoState_ != MemoState::Waiting)
        memoTimer->stop();
}

void TForm1::retryMemoSave() {
    memoState_ = MemoState::Failing;
    memoTimer->start();
}

void TForm1::saveMemo(const QString& text, const std::function<void(const QString&)>& tell,
                      HeldFileWait wait) {
    const auto setAside = memoFile_.save(text, wait);
    memoState_ = MemoState::Ready;
    if (!setAside)
        return;
    const QString notice =
        setAside->reason == MemoFile::SetAside::Unread
            ? QStringLiteral("読み込めなかったメモファイルを「%1」として残しました")
            : QStringLiteral("ほかで書き換えられたメモファイルを「%1」として残しました");
    tell(notice.arg(setAside->path));
}

std::optional<QString> TForm1::recoverMemo(const QString& text) {
    if (recovered_ && recovered_->text == text)
        return recovered_->path;
    QString path;
    const auto failure = failureOf([&] {
        path = memoFile_.saveRecovery(text, {context_.files.userFolder, QDir::tempPath()},
                                      context_.now().local);
    });
    if (failure) {
        qCWarning(lcPomelk).noquote() << *failure;
        return std::nullopt;
    }
    recovered_ = RecoveredMemo{text, path};
    return path;
}

QString TForm1::memoText() const {
    // The raw text keeps every character as typed (the plain text would turn no-break spaces
    // into blanks); its paragraph separators are written as CR LF.
    return Memo1->document()->toRawText();
}

} // namespace pomelk
