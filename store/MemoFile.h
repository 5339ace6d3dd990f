#pragma once

#include "FileAccess.h"
#include "clock/DateTime.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pomelk {

// The largest memo file loaded: far beyond any memo a person writes, and small enough to
// hold in memory twice over.
inline constexpr qsizetype kMaxMemoBytes = 64 * 1024 * 1024;

// The memo's text in its file. Loaded once at start-up; saved while the user types and at
// close.
class MemoFile {
public:
    explicit MemoFile(QString path);

    // The memo's text: the file's text with every line break made CR LF and nothing
    // trimmed, or the default text when no file is at the path (nothing at the name, or a
    // folder). Throws EFOpenError (EFileHeld for a file that another program holds for longer
    // than the wait), EEncodingError, and EInvalidOperation for a file larger than
    // kMaxMemoBytes, which is never read.
    QString load(HeldFileWait wait = HeldFileWait::Brief);

    // A file that was set aside before a save, so that no text is lost, and why.
    struct SetAside {
        enum Reason {
            Unread,  // this object never loaded the file (the load failed or never ran)
            Changed, // the file changed on disk since this object last loaded or saved it
        };
        QString path;
        Reason reason;
        bool operator==(const SetAside&) const = default;
    };

    // Writes the text exactly, after the byte-order mark, but for paragraph separators
    // (U+2029), the line breaks of a text control's text, which are written as CR LF. A line
    // separator (U+2028) stays one. A file at the path whose text this object has not seen,
    // because it never loaded it or because it changed on disk since (another copy of the
    // program saved its memo, say), is first kept under a new name beside it; the next save
    // that succeeds returns that name. A text that is the one last loaded or saved (nothing
    // was typed, or it was taken back) is not written over such a file at all: another copy's
    // newer save stays in place. This is decided while no other copy can write the file, so a
    // save of theirs never slips in unseen. Throws EFCreateError and EWriteError; the file is
    // unchanged then.
    std::optional<SetAside> save(const QString& text, HeldFileWait wait = HeldFileWait::Brief);

    // Whether saving the text would write just what saving the text last loaded or saved
    // writes, so that the save can be left out. The default text counts as saved while it
    // stands for a missing file; nothing does before a load or save has succeeded.
    bool isSaved(const QString& text) const;

    // Whether the file holds the text already, so that a close has nothing to write: the text
    // is the one last loaded or saved, and the file found then is still at the path,
    // unchanged. A missing file holds nothing.
    bool holds(const QString& text) const;

    // Writes the text as a save does, for a text that cannot reach the memo file (a full
    // disk, say), to a new file in the first of the folders that takes it (made when
    // missing). The file is named after the memo file and the moment, as
    // pomelk_ユーザーメモ.recovered-20261217-120000.txt, and only the user may read it. It is
    // made new at its own path: a name that anything holds, a link included, is passed over
    // for the next (-2, -3, ...). Gives its path; throws the last folder's error when none
    // takes it.
    QString saveRecovery(const QString& text, const QStringList& folders, DateTime when) const;

    // The fourteen lines shown while there is no memo file, each ending in CR LF.
    static QString defaultText();

private:
    // What this object knows of the file since it last loaded, saved or kept it aside.
    struct Baseline {
        std::optional<FileStamp> stamp;  // the file then found; none when there was none
        std::optional<QByteArray> bytes; // its bytes, where they were read or written
        // What a save of the text then loaded or saved writes: the same as bytes but for a
        // file that another program wrote, or the default text; none for a text not seen.
        std::optional<QByteArray> saved;
    };

    // Whether the file about to be replaced may be: false to leave in place a newer file for
    // a text that is unchanged; any other file whose text has not been seen is kept aside.
    bool checkBeforeReplace(const LockedFile& file, bool textUnchanged);
    QString keepAside(const LockedFile& file, SetAside::Reason reason) const;

    QString path_;
    std::optional<Baseline> baseline_; // none before a load, save or keep has succeeded
    std::optional<SetAside> setAside_; // not yet reported
};

} // namespace pomelk
