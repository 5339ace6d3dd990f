#include "SdlMapped.h"
#include "platform/MediaError.h"
#include "platform/TMediaPlayer.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <ostream>
#include <thread>

using namespace pomelk;

namespace {

const QString kChime = QString::fromUtf8(POMELK_ALARM_SOUND_FILE);

// The audio driver SDL picks at the next Open; a closed player has let go of the last one.
void useAudioDriver(const char* driver) {
    qputenv("SDL_AUDIODRIVER", driver);
}

// Whether the mixer that the player loaded is playing: nothing else in the process plays a
// sound. A mixer not loaded plays nothing.
bool playing() {
    void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!mixer)
        return false;
    const auto playingMusic = reinterpret_cast<int (*)()>(dlsym(mixer, "Mix_PlayingMusic"));
    const bool result = playingMusic && playingMusic() != 0;
    dlclose(mixer);
    return result;
}

// Waits until the sound has ended; a hang guard, not a timing check.
bool waitUntilSilent() {
    for (int i = 0; i < 60000 && playing(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !playing();
}

QString openError(TMediaPlayer& player) {
    try {
        player.Open();
    } catch (const EMediaError& e) {
        return e.message();
    }
    ADD_FAILURE() << "Open did not fail";
    return {};
}

TEST(MediaPlayer, SdlIsNotLinkedButLoadedByTheFirstOpen) {
    EXPECT_FALSE(test::sdlMappedAtStart());
    useAudioDriver("dummy");
    TMediaPlayer player;
    player.setFileName(kChime);
    player.Open();
    EXPECT_TRUE(test::sdlMapped());
}

TEST(MediaPlayer, PlaysTheWholeChimeToTheDevice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("out.raw"));
    useAudioDriver("disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
    qputenv("SDL_DISKAUDIODELAY", "0"); // write as fast as the mixer decodes

    TMediaPlayer player;
    player.setFileName(kChime);
    player.Open();
    player.Play();
    ASSERT_TRUE(waitUntilSilent());
    player.Close();

    // The mixer's device is 44.1 kHz 16-bit stereo.
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const qsizetype frames = bytes.size() / 4;
    EXPECT_GE(frames, 44100 * 2.8);
    int peak = 0;
    double sumSquares = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const int sample = qFromLittleEndian<qint16>(bytes.constData() + i);
        peak = std::max(peak, std::abs(sample));
        sumSquares += double(sample) * sample;
    }
    // The chime peaks near -3.5 dBFS; the mixer plays it at its full volume.
    EXPECT_GT(peak, 32767 * 0.4);
    EXPECT_LT(peak, 32767);
    EXPECT_GT(std::sqrt(sumSquares / double(2 * std::max<qsizetype>(frames, 1))), 200);
}

TEST(MediaPlayer, PlayReturnsWhileTheSoundGoesOn) {
    useAudioDriver("dummy");
    TMediaPlayer player;
    player.setFileName(kChime);
    player.Open();
    EXPECT_FALSE(playing());
    player.Play();
    EXPECT_TRUE(playing());
    player.Close();
    EXPECT_FALSE(playing());
}

TEST(MediaPlayer, OpensAgainAfterClose) {
    useAudioDriver("dummy");
    TMediaPlayer player;
    player.setFileName(kChime);
    player.Open();
    player.Play();
    player.Close();
    player.Open();
    player.Play();
    EXPECT_TRUE(playing());
    // Open closes first, so a second Open while playing starts afresh.
    player.Open();
    EXPECT_FALSE(playing());
    player.Play();
    EXPECT_TRUE(playing());
}

TEST(MediaPlayer, DoesNothingWhileClosed) {
    TMediaPlayer player;
    player.setFileName(kChime);
    player.Close();
    player.Play();
    EXPECT_FALSE(playing());
}

// Closing, or destroying the player, releases the audio device, so the next Open picks the
// audio driver again: a driver that does not exist must then fail.
class ReleasingTheDevice : public testing::TestWithParam<bool> {};

TEST_P(ReleasingTheDevice, LetsTheNextOpenChooseTheDriverAgain) {
    const bool byDestruction = GetParam();
    useAudioDriver("dummy");
    auto first = std::make_unique<TMediaPlayer>();
    first->setFileName(kChime);
    first->Open();
    first->Play();
    if (byDestruction) {
        first.reset();
    } else {
        first->Close();
    }

    useAudioDriver("no-such-driver");
    TMediaPlayer second;
    second.setFileName(kChime);
    EXPECT_TRUE(openError(second).contains(QStringLiteral("no-such-driver")));
    EXPECT_FALSE(playing());
}

INSTANTIATE_TEST_SUITE_P(MediaPlayer, ReleasingTheDevice, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Destroyed" : "Closed"; });

struct UnplayableFile {
    const char* name;
    QByteArray content;
    bool create;
};

void PrintTo(const UnplayableFile& c, std::ostream* os) {
    *os << c.name;
}

class UnplayableFiles : public testing::TestWithParam<UnplayableFile> {};

// The player is playing the chime when the failing Open comes: Open closes it first.
TEST_P(UnplayableFiles, OpenThrowsTheDecodersText) {
    const UnplayableFile& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("AlarmSound.mp3"));
    if (c.create) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(c.content), c.content.size());
    }
    useAudioDriver("dummy");
    TMediaPlayer player;
    player.setFileName(kChime);
    player.Open();
    player.Play();

    player.setFileName(path);
    const QString message = openError(player);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_NE(message, QStringLiteral("原因不明のエラー"));
    EXPECT_FALSE(playing());
    player.Play();
    EXPECT_FALSE(playing());
}

QByteArray garbage() {
    QByteArray bytes(8192, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bytes[i] = char((i * 37 + 11) % 127); // never an MPEG frame's sync byte 0xFF
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    MediaPlayer, UnplayableFiles,
    testing::Values(UnplayableFile{"Garbage", garbage(), true},
                    UnplayableFile{"Text", QByteArray("お時間ですよ！\nアラーム\n").repeated(200),
                                   true},
                    UnplayableFile{"Empty", QByteArray(), true},
                    UnplayableFile{"Missing", QByteArray(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MediaPlayer, UnknownAudioDriverFailsToOpen) {
    useAudioDriver("no-such-driver");
    TMediaPlayer player;
    player.setFileName(kChime);
    EXPECT_TRUE(openError(player).contains(QStringLiteral("no-such-driver")));
    EXPECT_FALSE(playing());
}

} // namespace
