// The alarm player over the system's media control interface. The interface itself tells
// which devices the process has open and what each is doing.
#include "platform/MediaError.h"
#include "platform/TMediaPlayer.h"
#include "support/MciDevices.h"

#include <QString>
#include <QThread>
#include <gtest/gtest.h>

using namespace pomelk;
using pomelk::test::mciDeviceMode;
using pomelk::test::openMciDevices;

namespace {

const QString kChime = QString::fromUtf8(POMELK_ALARM_SOUND_FILE);

// The device runs the file once the system's decoder has started, which may take a moment
// the first time the codecs are loaded.
bool startsPlaying() {
    for (int i = 0; i < 100; ++i) {
        if (mciDeviceMode() == u"playing")
            return true;
        QThread::msleep(100);
    }
    return false;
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

TEST(MediaPlayerWindows, OpenLoadsTheFileAndPlayStartsIt) {
    TMediaPlayer player;
    player.setFileName(kChime);
    EXPECT_EQ(openMciDevices(), 0);
    player.Open();
    EXPECT_EQ(openMciDevices(), 1);
    EXPECT_NE(mciDeviceMode(), QStringLiteral("playing"));
    player.Play();
    EXPECT_TRUE(startsPlaying());
    player.Close();
    EXPECT_EQ(openMciDevices(), 0);
}

TEST(MediaPlayerWindows, OpensAgainAndClosesWhenDestroyed) {
    {
        TMediaPlayer player;
        player.setFileName(kChime);
        player.Open();
        player.Play();
        // Open closes first: one device, and the sound starts afresh.
        player.Open();
        EXPECT_EQ(openMciDevices(), 1);
        player.Play();
        EXPECT_TRUE(startsPlaying());
    }
    EXPECT_EQ(openMciDevices(), 0);
}

TEST(MediaPlayerWindows, DoesNothingWhileClosed) {
    TMediaPlayer player;
    player.setFileName(kChime);
    player.Play();
    EXPECT_EQ(openMciDevices(), 0);
}

// The interface's own text, in the user's language, becomes the error's message.
TEST(MediaPlayerWindows, AMissingFileFailsWithTheSystemsText) {
    TMediaPlayer player;
    player.setFileName(QStringLiteral("C:/no such folder/AlarmSound.mp3"));
    const QString message = openError(player);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_NE(message, QStringLiteral("原因不明のエラー"));
    EXPECT_EQ(openMciDevices(), 0);
    player.Play();
    EXPECT_EQ(openMciDevices(), 0);
}

} // namespace
