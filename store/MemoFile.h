#pragma once

#include <QString>
#include <optional>

namespace pomelk {

// The memo's text in its file. Loaded once at start-up and saved once at close.
class MemoFile {
public:
    // Far beyond any memo a person writes, and small enough to hold in memory twice over.
    static constexpr qsizetype kDefaultMaxLength = 64 * 1024 * 1024;

    // The file at the path; a text longer than maxLength UTF-16 units is refused.
    explicit MemoFile(QString path, qsizetype maxLength = kDefaultMaxLength);

    // The memo's text: the file's text with every line break made CR LF and nothing
    // trimmed, or the default text when no file is at the path. Throws EFOpenError,
    // EEncodingError, and EInvalidOperation for a text too long for the memo.
    QString load();

    // Writes the text exactly, after the byte-order mark. A file there that this object did
    // not load (the load failed or never ran) is first kept under a new name beside it, so
    // that no text the user never saw is lost; the first save that succeeds returns that
    // name. Throws EFCreateError and EWriteError; the file is unchanged then.
    std::optional<QString> save(const QString& text);

    // The fourteen lines shown while there is no memo file, each ending in CR LF.
    static QString defaultText();

private:
    QString keepUnreadFile() const;

    QString path_;
    qsizetype maxLength_;
    bool fileIsOurs_ = false; // a file at the path holds what this object loaded or saved
    std::optional<QString> keptAt_;
};

} // namespace pomelk
