// The Windows half: the system's media control interface plays the sound, decoding MP3
// through the system's own codecs, so nothing is loaded until the first Open.
#include "TMediaPlayer.h"

#include "MediaError.h"

#include <QDir>
#include <windows.h>
#include <mmsystem.h>

namespace pomelk {
namespace {

// MCI commands are strings; the device opened for the file is named by this alias.
const QString kAlias = QStringLiteral("pomelk_alarm");

// Sends an MCI command and returns its error code (0 for success).
MCIERROR sendCommand(const QString& command) {
    return mciSendStringW(reinterpret_cast<LPCWSTR>(command.utf16()), nullptr, 0, nullptr);
}

} // namespace

// The open MCI device with the file loaded; closing it stops the sound.
class TMediaPlayer::Device {
public:
    explicit Device(const QString& fileName) {
        // A Windows file name cannot hold a double quote, so quoting it is enough.
        const QString path = QDir::toNativeSeparators(fileName);
        if (const MCIERROR error = sendCommand(
                QStringLiteral("open \"%1\" type mpegvideo alias %2").arg(path, kAlias)))
            throw EMediaError(errorText(error).constData());
    }
    ~Device() { sendCommand(QStringLiteral("close %1").arg(kAlias)); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    void play() { sendCommand(QStringLiteral("play %1 from 0").arg(kAlias)); }

private:
    static QByteArray errorText(MCIERROR error) {
        wchar_t text[MAXERRORLENGTH] = {};
        if (!mciGetErrorStringW(error, text, MAXERRORLENGTH))
            return {};
        return QString::fromWCharArray(text).toUtf8();
    }
};

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::setFileName(const QString& fileName) {
    fileName_ = fileName;
}

void TMediaPlayer::Close() {
    device_.reset();
}

void TMediaPlayer::Open() {
    Close();
    device_ = std::make_unique<Device>(fileName_);
}

void TMediaPlayer::Play() {
    if (device_)
        device_->play();
}

} // namespace pomelk
