// The alarm player over the system's media control interface. The interface itself tells
// which devices the process has open and what each is doing.
#include "platform/MediaError.h"
#include "platform/TMediaPlayer.h"

#include <QString>
#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

using namespace pomelk;

namespace {

const QString kChime = QString::fromUtf8(POMELK_ALARM_SOUND_FILE);

// What an MCI command answers, or "error N".
QString ask(const QString& command) {
    wchar_t answer[256] = {};
    const MCIERROR error =
        mciSendStringW(reinterpret_cast<LPCWSTR>(command.utf16()), answer, 256, nullptr);
    return error != 0 ? QStringLiteral("error %1").arg(error) : QString::fromWCharArray(answer);
}

// The devices this process has open.
int openDevices() {
    return ask(QStringLiteral("sysinfo all quantity open")).toInt();
}

// What the process's one open device is doing ("playing", "stopped"), or "" when none is.
QString mode() {
    if (openDevices() != 1)
        return {};
    const QString name = ask(QStringLiteral("sysinfo all name 1 open"));
    return ask(QStringLiteral("status %1 mode").arg(name));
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
    EXPECT_EQ(openDevices(), 0);
    player.Open();
    EXPECT_EQ(openDevices(), 1);
    EXPECT_NE(mode(), QStringLiteral("playing"));
    player.Play();
    EXPECT_EQ(mode(), QStringLiteral("playing"));
    player.Close();
    EXPECT_EQ(openDevices(), 0);
}

TEST(MediaPlayerWindows, OpensAgainAndClosesWhenDestroyed) {
    {
        TMediaPlayer player;
        player.setFileName(kChime);
        player.Open();
        player.Play();
        // Open closes first: one device, and the sound starts afresh.
        player.Open();
        EXPECT_EQ(openDevices(), 1);
        player.Play();
        EXPECT_EQ(mode(), QStringLiteral("playing"));
    }
    EXPECT_EQ(openDevices(), 0);
}

TEST(MediaPlayerWindows, DoesNothingWhileClosed) {
    TMediaPlayer player;
    player.setFileName(kChime);
    player.Play();
    EXPECT_EQ(openDevices(), 0);
}

// The interface's own text, in the user's language, becomes the error's message.
TEST(MediaPlayerWindows, AMissingFileFailsWithTheSystemsText) {
    TMediaPlayer player;
    player.setFileName(QStringLiteral("C:/no such folder/AlarmSound.mp3"));
    const QString message = openError(player);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_NE(message, QStringLiteral("原因不明のエラー"));
    EXPECT_EQ(openDevices(), 0);
    player.Play();
    EXPECT_EQ(openDevices(), 0);
}

} // namespace
