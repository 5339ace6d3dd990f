#include "SdlMixerLibrary.h"

#include "MediaError.h"

#include <bit>
#include <dlfcn.h>
#include <memory>

namespace pomelk {

namespace {

struct LibraryCloser {
    void operator()(void* handle) const { dlclose(handle); }
};
using LibraryHandle = std::unique_ptr<void, LibraryCloser>;

LibraryHandle openLibrary(const char* file) {
    LibraryHandle handle(dlopen(file, RTLD_NOW | RTLD_LOCAL));
    if (!handle) {
        throw EMediaError(dlerror());
    }
    return handle;
}

template <typename Function>
void resolve(const LibraryHandle& library, const char* name, Function& function) {
    dlerror();
    void* symbol = dlsym(library.get(), name);
    if (!symbol) {
        throw EMediaError(dlerror());
    }
    function = std::bit_cast<Function>(symbol);
}

} // namespace

// Keeps each member's name and the symbol looked up for it the same.
#define POMELK_RESOLVE(library, function) resolve(library, #function, lib.function)

SdlMixerLibrary SdlMixerLibrary::load(const char* sdlFile, const char* mixerFile) {
    LibraryHandle sdl = openLibrary(sdlFile);
    LibraryHandle mixer = openLibrary(mixerFile);
    SdlMixerLibrary lib{};
    POMELK_RESOLVE(sdl, SDL_InitSubSystem);
    POMELK_RESOLVE(sdl, SDL_QuitSubSystem);
    POMELK_RESOLVE(sdl, SDL_GetError);
    POMELK_RESOLVE(sdl, SDL_ClearError);
    POMELK_RESOLVE(mixer, Mix_OpenAudio);
    POMELK_RESOLVE(mixer, Mix_CloseAudio);
    POMELK_RESOLVE(mixer, Mix_LoadMUS);
    POMELK_RESOLVE(mixer, Mix_FreeMusic);
    POMELK_RESOLVE(mixer, Mix_PlayMusic);
    // The functions stay valid for the rest of the run: SDL's threads may still be in them.
    sdl.release();
    mixer.release();
    return lib;
}

#undef POMELK_RESOLVE

const SdlMixerLibrary& SdlMixerLibrary::instance() {
    // A load that throws leaves the static uninitialised, so the next alarm tries again.
    static const SdlMixerLibrary library = load("libSDL2-2.0.so.0", "libSDL2_mixer-2.0.so.0");
    return library;
}

} // namespace pomelk
