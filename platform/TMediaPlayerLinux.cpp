#include "TMediaPlayer.h"

#include "MediaError.h"
#include "SdlMixerLibrary.h"

#include <QFile>

namespace pomelk {

namespace {

constexpr int kChunkSamples = 2048;

// SDL's audio subsystem, initialised for as long as this lives. Quitting it when the player
// closes makes the next Open choose the audio driver anew.
class AudioSubsystem {
public:
    explicit AudioSubsystem(const SdlMixerLibrary& sdl) : sdl_(sdl) {
        sdl_.SDL_ClearError();
        if (sdl_.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            throw EMediaError(sdl_.SDL_GetError());
        }
    }
    ~AudioSubsystem() { sdl_.SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    AudioSubsystem(const AudioSubsystem&) = delete;
    AudioSubsystem& operator=(const AudioSubsystem&) = delete;

private:
    const SdlMixerLibrary& sdl_;
};

// The mixer's audio device.
class MixerDevice {
public:
    explicit MixerDevice(const SdlMixerLibrary& sdl) : sdl_(sdl) {
        sdl_.SDL_ClearError();
        if (sdl_.Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                               kChunkSamples) != 0) {
            throw EMediaError(sdl_.SDL_GetError());
        }
    }
    ~MixerDevice() { sdl_.Mix_CloseAudio(); }
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

private:
    const SdlMixerLibrary& sdl_;
};

// A sound file loaded for playing; freeing it stops it.
class Music {
public:
    Music(const SdlMixerLibrary& sdl, const QString& fileName) : sdl_(sdl) {
        sdl_.SDL_ClearError();
        music_ = sdl_.Mix_LoadMUS(QFile::encodeName(fileName).constData());
        if (!music_) {
            throw EMediaError(sdl_.SDL_GetError());
        }
    }
    ~Music() { sdl_.Mix_FreeMusic(music_); }
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    Mix_Music* get() const { return music_; }

private:
    const SdlMixerLibrary& sdl_;
    Mix_Music* music_ = nullptr;
};

} // namespace

// An open player: the device and the loaded file, released in the reverse order.
class TMediaPlayer::Device {
public:
    explicit Device(const QString& fileName)
        : sdl(SdlMixerLibrary::instance()), subsystem(sdl), mixer(sdl), music(sdl, fileName) {}

    const SdlMixerLibrary& sdl;
    AudioSubsystem subsystem;
    MixerDevice mixer;
    Music music;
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
    if (device_) {
        device_->sdl.Mix_PlayMusic(device_->music.get(), 1);
    }
}

} // namespace pomelk
