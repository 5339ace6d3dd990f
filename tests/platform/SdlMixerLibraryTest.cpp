/*
 * Checks that loading SDL and its mixer at run time either fails with the dynamic loader's own
 * text or yields functions that can be called. The failing cases go through load with chosen file
 * names, while the last test uses the shared instance.
 */
#include "platform/SdlMixerLibrary.h"

#include "platform/MediaError.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace pomelk;

namespace {

struct BrokenLibraries {
    const char* name;
    const char* sdlFile;
    const char* mixerFile;
    const char* expectedInMessage; // from the dynamic loader's text
};

// Googletest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const BrokenLibraries& c, std::ostream* os) {
    *os << c.name;
}

class SdlMixerLibraryLoad : public testing::TestWithParam<BrokenLibraries> {};

TEST_P(SdlMixerLibraryLoad, ThrowsTheLoadersText) {
    const BrokenLibraries& c = GetParam();
    try {
        SdlMixerLibrary::load(c.sdlFile, c.mixerFile);
        FAIL() << "load did not fail";
    } catch (const EMediaError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expectedInMessage)))
            << e.message().toStdString();
    }
}

// Each row fails one stage later: opening SDL, opening the mixer, then looking up a function in a
// library that did open.
INSTANTIATE_TEST_SUITE_P(
    SdlMixerLibrary, SdlMixerLibraryLoad,
    testing::Values(BrokenLibraries{"NoSdl", "libSDL2-no-such.so.0", "libSDL2_mixer-2.0.so.0",
                                    "libSDL2-no-such.so.0"},
                    BrokenLibraries{"NoMixer", "libSDL2-2.0.so.0", "libSDL2_mixer-no-such.so.0",
                                    "libSDL2_mixer-no-such.so.0"},
                    // A library without the mixer's functions: the first one looked up is missing.
                    BrokenLibraries{"NotTheMixer", "libSDL2-2.0.so.0", "libSDL2-2.0.so.0",
                                    "Mix_OpenAudio"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlMixerLibrary, LoadsTheSystemLibraries) {
    const SdlMixerLibrary& lib = SdlMixerLibrary::instance();
    EXPECT_EQ(&lib, &SdlMixerLibrary::instance());
    EXPECT_NE(lib.Mix_PlayMusic, nullptr);
    // Clearing first removes text left by an earlier SDL call, so the empty string below is a
    // result of this call.
    lib.SDL_ClearError();
    EXPECT_STREQ(lib.SDL_GetError(), "");
}

} // namespace
