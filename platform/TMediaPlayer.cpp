/*
 * Keeps at most one open device, made by openMediaDevice for the current file name.
 */
#include "TMediaPlayer.h"

#include "MediaDevice.h"

namespace pomelk {

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer() = default;

void TMediaPlayer::setFileName(const QString& fileName) {
    fileName_ = fileName;
}

void TMediaPlayer::Close() {
    device_.reset();
}

void TMediaPlayer::Open() {
    // Released first, so a throwing open leaves device_ null.
    Close();
    device_ = openMediaDevice(fileName_);
}

void TMediaPlayer::Play() {
    if (device_)
        device_->play();
}

} // namespace pomelk
