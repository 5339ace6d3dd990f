#include "AudioProbe.h"

#include <QString>
#include <windows.h>
#include <mmsystem.h>

namespace pomelk::test {

namespace {

QString ask(const QString& command) {
    wchar_t answer[256] = {};
    if (mciSendStringW(reinterpret_cast<LPCWSTR>(command.utf16()), answer, 256, nullptr) != 0)
        return {};
    return QString::fromWCharArray(answer);
}

} // namespace

AudioProbe::AudioProbe() = default;

bool AudioProbe::ready() const {
    return true;
}

// The process's one open device is playing.
bool AudioProbe::heardSound() const {
    if (ask(QStringLiteral("sysinfo all quantity open")) != u"1")
        return false;
    const QString device = ask(QStringLiteral("sysinfo all name 1 open"));
    return ask(QStringLiteral("status %1 mode").arg(device)) == u"playing";
}

} // namespace pomelk::test
