#pragma once

#include "clock/DateTime.h"
#include "ui/Unit1/TForm1.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace pomelk::test {

// A main window whose executable lives in a fresh temporary folder, so each test has its own
// settings, memo and sound files, and whose clock stands still at a chosen moment.
class FormFixture {
public:
    // 12:00:00 on a December day: with the default start offset the game time is 午後 07:36.
    static DateTime noon() {
        return DateTime::fromDateTime(std::chrono::year_month_day{std::chrono::year{2026},
                                                                  std::chrono::December,
                                                                  std::chrono::day{17}},
                                      {12, 0, 0, 0});
    }

    FormFixture() = default;

    QString exePath() const { return dir_.filePath(QStringLiteral("pomelk")); }
    QString settingsPath() const {
        return dir_.filePath(QStringLiteral("pomelk_ユーザー設定.ini"));
    }
    QString memoPath() const { return dir_.filePath(QStringLiteral("pomelk_ユーザーメモ.txt")); }
    QString soundPath() const { return dir_.filePath(QStringLiteral("AlarmSound.mp3")); }
    QString folder() const { return dir_.path(); }
    // Never used while the folder above is writable.
    QString dataHome() const { return dir_.filePath(QStringLiteral("data-home")); }
    DataFiles files() const { return chooseDataFiles(exePath(), dataHome()); }

    static bool writeBytes(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray readBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Settings lines after a byte-order mark, each ended by CR LF.
    bool writeSettings(const QList<QByteArray>& lines) const {
        QByteArray bytes("\xEF\xBB\xBF");
        for (const QByteArray& line : lines)
            bytes += line + "\r\n";
        return writeBytes(settingsPath(), bytes);
    }

    // The elapsed-time clock stands still too, so ticks only ever count one minute each,
    // however late the timer delivers them.
    std::unique_ptr<TForm1> makeForm(DateTime now = noon()) const {
        return makeForm(FormContext{files(), [now] { return RealTime{now}; }, [] { return 0; }});
    }
    static std::unique_ptr<TForm1> makeForm(FormContext context) {
        return std::make_unique<TForm1>(std::move(context));
    }

private:
    QTemporaryDir dir_;
};

} // namespace pomelk::test
