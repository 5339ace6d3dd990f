// The Windows half: the system's media control interface plays the sound, decoding MP3
// through the system's own codecs, so nothing is loaded until the first Open.
#include "MediaDevice.h"
#include "MediaError.h"

#include <QDir>
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

namespace pomelk {
namespace {

// MCI commands are strings; the device opened for the file is named by this alias.
const QString kAlias = QStringLiteral("pomelk_alarm");

// Sends an MCI command and returns its error code (0 for success).
MCIERROR sendCommand(const QString& command) {
    return mciSendStringW(reinterpret_cast<LPCWSTR>(command.utf16()), nullptr, 0, nullptr);
}

// The open MCI device with the file loaded; closing it stops the sound.
class MciDevice : public MediaDevice {
public:
    explicit MciDevice(const QString& fileName) {
        // A Windows file name cannot hold a double quote, so quoting it is enough.
        const QString path = QDir::toNativeSeparators(fileName);
        if (const MCIERROR error = sendCommand(
                QStringLiteral("open \"%1\" type mpegvideo alias %2").arg(path, kAlias)))
            throw EMediaError(errorText(error).constData());
    }
    ~MciDevice() override { sendCommand(QStringLiteral("close %1").arg(kAlias)); }
    MciDevice(const MciDevice&) = delete;
    MciDevice& operator=(const MciDevice&) = delete;

    void play() override { sendCommand(QStringLiteral("play %1 from 0").arg(kAlias)); }

private:
    static QByteArray errorText(MCIERROR error) {
        wchar_t text[MAXERRORLENGTH] = {};
        if (!mciGetErrorStringW(error, text, MAXERRORLENGTH))
            return {};
        return QString::fromWCharArray(text).toUtf8();
    }
};

} // namespace

std::unique_ptr<MediaDevice> openMediaDevice(const QString& fileName) {
    return std::make_unique<MciDevice>(fileName);
}

} // namespace pomelk
