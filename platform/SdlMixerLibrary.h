#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace pomelk {

// The SDL2 and SDL2_mixer functions the alarm sound uses, looked up at run time. Linking the
// libraries would cost every start of the clock memory and time, and most runs never ring.
// The types come from SDL's own headers, so they cannot drift from the libraries'.
struct SdlMixerLibrary {
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem;
    decltype(&::SDL_GetError) SDL_GetError;
    decltype(&::SDL_ClearError) SDL_ClearError;
    decltype(&::Mix_OpenAudio) Mix_OpenAudio;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio;
    decltype(&::Mix_LoadMUS) Mix_LoadMUS;
    decltype(&::Mix_FreeMusic) Mix_FreeMusic;
    decltype(&::Mix_PlayMusic) Mix_PlayMusic;

    // The system's SDL2 and SDL2_mixer, loaded by the first call that succeeds and kept for
    // the rest of the run. Throws EMediaError with the loader's text.
    static const SdlMixerLibrary& instance();

    // Loads the two libraries from the given file names; what was loaded is released again
    // when a library or one of its functions is missing. Throws EMediaError.
    static SdlMixerLibrary load(const char* sdlFile, const char* mixerFile);
};

} // namespace pomelk
