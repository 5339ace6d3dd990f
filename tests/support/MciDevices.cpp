/*
 * Sends MCI command strings and turns the answers into a device count and a mode; a failed command
 * counts as no devices or an empty mode.
 */
#include "MciDevices.h"

#include <windows.h>
#include <mmsystem.h>

namespace pomelk::test {

namespace {

// What an MCI command answers, or "" when it fails.
QString ask(const QString& command) {
    wchar_t answer[256] = {};
    if (mciSendStringW(reinterpret_cast<LPCWSTR>(command.utf16()), answer, 256, nullptr) != 0)
        return {};
    return QString::fromWCharArray(answer);
}

} // namespace

int openMciDevices() {
    return ask(QStringLiteral("sysinfo all quantity open")).toInt();
}

QString mciDeviceMode() {
    if (openMciDevices() != 1)
        return {};
    // Devices are numbered from 1, so this names the only one open.
    const QString device = ask(QStringLiteral("sysinfo all name 1 open"));
    return ask(QStringLiteral("status %1 mode").arg(device));
}

} // namespace pomelk::test
