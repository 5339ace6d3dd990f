#include "MemoFile.h"

#include "Errors.h"
#include "FileAccess.h"
#include "FileErrorCause.h"
#include "Utf8Text.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

namespace pomelk {
namespace {

// Whether every CR is followed by an LF and every LF follows a CR, found by jumping from break
// to break rather than looking at every character.
bool hasOnlyCrLf(QStringView text) {
    for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', cr + 1)) {
        if (cr + 1 == text.size() || text[cr + 1] != u'\n')
            return false;
    }
    for (qsizetype lf = text.indexOf(u'\n'); lf >= 0; lf = text.indexOf(u'\n', lf + 1)) {
        if (lf == 0 || text[lf - 1] != u'\r')
            return false;
    }
    return true;
}

// Every line break made CR LF. A text whose breaks are all CR LF already, as every file we
// save has them, is given back as it is.
QString withCrLf(QString text) {
    if (hasOnlyCrLf(text))
        return text;
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    qsizetype lone = 0;
    for (const QChar* p = begin; p != end; ++p) {
        if (*p == u'\r' && p + 1 != end && p[1] == u'\n')
            ++p;
        else if (*p == u'\r' || *p == u'\n')
            ++lone;
    }
    QString result(text.size() + lone, Qt::Uninitialized);
    QChar* out = result.data();
    for (const QChar* p = begin; p != end; ++p) {
        if (*p == u'\r' || *p == u'\n') {
            *out++ = u'\r';
            *out++ = u'\n';
            if (*p == u'\r' && p + 1 != end && p[1] == u'\n')
                ++p;
        } else {
            *out++ = *p;
        }
    }
    return result;
}

// A paragraph separator (U+2029, E2 80 A9) is how a text control holds a line break: made
// CR LF in the UTF-8 bytes, in place, as they only shrink, so that no second copy of a large
// text is made. memchr finds the candidates far quicker than a general search.
QByteArray paragraphsAsCrLf(QByteArray bytes) {
    char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    char* out = begin;
    const char* in = begin;
    while (const auto* lead = static_cast<const char*>(std::memchr(in, '\xE2', end - in))) {
        const bool separator = end - lead >= 3 && lead[1] == '\x80' && lead[2] == '\xA9';
        const char* const next = lead + (separator ? 3 : 1);
        const char* const kept = separator ? lead : next;
        out = std::copy(in, kept, out);
        if (separator) {
            *out++ = '\r';
            *out++ = '\n';
        }
        in = next;
    }
    out = std::copy(in, end, out);
    bytes.truncate(out - begin);
    return bytes;
}

// The bytes that a save writes for the text.
QByteArray fileBytes(const QString& text) {
    return paragraphsAsCrLf(encodeUtf8File(text));
}

// How many numbered names a file set aside or a recovery file tries before it gives up.
constexpr int kMaxNames = 1000;

} // namespace

MemoFile::MemoFile(QString path) : path_(std::move(path)) {}

QString MemoFile::load(HeldFileWait wait) {
    FileStamp stamp;
    std::optional<QByteArray> read;
    try {
        read = readWholeFile(path_, kMaxMemoBytes, &stamp, wait);
    } catch (const EFileTooLarge&) {
        throw EInvalidOperation(QStringLiteral("テキストがメモの容量を超えています"));
    }
    if (!read) {
        baseline_ = Baseline{std::nullopt, std::nullopt, fileBytes(defaultText())};
        return defaultText();
    }
    QByteArray bytes = std::move(*read);
    QString text = withCrLf(decodeUtf8File(bytes));
    // One copy held where the file is as a save writes it, as every file saved here is.
    QByteArray saved = fileBytes(text);
    baseline_ = Baseline{stamp, bytes, saved == bytes ? bytes : std::move(saved)};
    return text;
}

std::optional<MemoFile::SetAside> MemoFile::save(const QString& text, HeldFileWait wait) {
    const QByteArray bytes = fileBytes(text);
    const bool textUnchanged = isSaved(text);
    const auto written = writeWholeFile(
        path_, bytes,
        [this, textUnchanged](const LockedFile& file) {
            return checkBeforeReplace(file, textUnchanged);
        },
        wait);
    if (!written)
        return std::nullopt;
    baseline_ = Baseline{*written, bytes, bytes};
    return std::exchange(setAside_, std::nullopt);
}

bool MemoFile::isSaved(const QString& text) const {
    return baseline_ && baseline_->saved == fileBytes(text);
}

bool MemoFile::holds(const QString& text) const {
    return baseline_ && baseline_->stamp && isSaved(text) && fileStamp(path_) == baseline_->stamp;
}

QString MemoFile::saveRecovery(const QString& text, const QStringList& folders,
                               DateTime when) const {
    const QByteArray bytes = fileBytes(text);
    const QFileInfo info(path_);
    const auto date = when.date();
    const TimeOfDay time = when.timeOfDay();
    const QString moment = QStringLiteral("%1%2%3-%4%5%6")
                               .arg(static_cast<int>(date.year()), 4, 10, QLatin1Char('0'))
                               .arg(static_cast<unsigned>(date.month()), 2, 10, QLatin1Char('0'))
                               .arg(static_cast<unsigned>(date.day()), 2, 10, QLatin1Char('0'))
                               .arg(time.hour, 2, 10, QLatin1Char('0'))
                               .arg(time.minute, 2, 10, QLatin1Char('0'))
                               .arg(time.second, 2, 10, QLatin1Char('0'));
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    std::exception_ptr lastError;
    for (const QString& folder : folders) {
        // Qt names no temporary folder when the one the environment gives is missing.
        if (folder.isEmpty())
            continue;
        try {
            makeOwnFolder(folder);
            const QString stem =
                folder + u'/' + info.completeBaseName() + QStringLiteral(".recovered-") + moment;
            return writeNewPrivateFile(
                [&](int n) {
                    return n == 1 ? stem + suffix : stem + u'-' + QString::number(n) + suffix;
                },
                kMaxNames, bytes);
        } catch (const Exception&) {
            lastError = std::current_exception();
        }
    }
    if (lastError)
        std::rethrow_exception(lastError);
    throw EFCreateError(path_, fileErrorText(ENOENT));
}

bool MemoFile::checkBeforeReplace(const LockedFile& file, bool textUnchanged) {
    if (baseline_ && file.stamp() == baseline_->stamp)
        return true;
    // Network and FUSE file systems give a file a new time stamp when it is closed, and
    // another copy may have saved the very text seen here: only other bytes are a change.
    if (baseline_) {
        const auto sameSize = [&](const std::optional<QByteArray>& bytes) {
            return bytes && bytes->size() == file.stamp().size;
        };
        if (sameSize(baseline_->bytes) || sameSize(baseline_->saved)) {
            const QByteArray onDisk = file.read();
            if (onDisk == baseline_->bytes || onDisk == baseline_->saved)
                return true;
        }
        // Another copy's newer save stays in place.
        if (textUnchanged)
            return false;
    }
    const SetAside::Reason reason = baseline_ ? SetAside::Changed : SetAside::Unread;
    setAside_ = SetAside{keepAside(file, reason), reason};
    // Its text is safe under the new name, so it may now be replaced, also by a later try
    // when this one fails.
    if (baseline_)
        baseline_->stamp = file.stamp();
    else
        baseline_ = Baseline{file.stamp(), std::nullopt, std::nullopt};
    return true;
}

QString MemoFile::keepAside(const LockedFile& file, SetAside::Reason reason) const {
    const QFileInfo info(path_);
    const QString stem =
        info.absolutePath() + u'/' + info.completeBaseName() +
        (reason == SetAside::Unread ? QStringLiteral(".unread-") : QStringLiteral(".changed-"));
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString name;
    for (int n = 1; n <= kMaxNames; ++n) {
        name = stem + QString::number(n) + suffix;
        if (file.keepAs(name))
            return name;
    }
    throw EFCreateError(name, systemErrorText(EEXIST));
}

QString MemoFile::defaultText() {
    return QStringLiteral("ここはメモにお使いください。\r\n"
                          "メモはアプリ終了時に自動保存されます。\r\n"
                          "\r\n"
                          "■使い方■\r\n"
                          "時刻をダブルクリックすると設定画面が開きます。\r\n"
                          "必ずUO内で時刻を確認して設定してください。\r\n"
                          "UO時刻はラグ/巻き戻り/毎朝メンテ等でズレます。\r\n"
                          "こまめな修正が必要です。\r\n"
                          "\r\n"
                          "クリーム色部分をダブルクリックすると、\r\n"
                          "コンパクト表示になります。\r\n"
                          "また、その部分をドラッグして移動可能です。\r\n"
                          "\r\n"
                          "このアプリはサイズ変更可能です。\r\n");
}

} // namespace pomelk
