// The Linux half of the alarm player: SDL2_mixer, opened at the first Open.
#include "MediaDevice.h"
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

// The device and the loaded file, released in the reverse order.
class SdlDevice : public MediaDevice {
public:
    explicit SdlDevice(const QString& fileName)
        : sdl_(SdlMixerLibrary::instance()), subsystem_(sdl_), mixer_(sdl_),
          music_(sdl_, fileName) {}

    void play() override { sdl_.Mix_PlayMusic(music_.get(), 1); }

private:
    const SdlMixerLibrary& sdl_;
    AudioSubsystem subsystem_;
    MixerDevice mixer_;
    Music music_;
};

} // namespace

std::unique_ptr<MediaDevice> openMediaDevice(const QString& fileName) {
    return std::make_unique<SdlDevice>(fileName);
}

} // namespace pomelk
