#pragma once

#include "StoreTestSupport.h"
#include "store/RegionalTime.h"
#include "store/SettingsKeys.h"
#include "store/TMemIniFile.h"

#include <gtest/gtest.h>

namespace pomelk::test {

// What the Apply button writes: the first alarm's choice.
inline void applyAlarm(const QString& path) {
    TMemIniFile ini(path, RegionalTime());
    writeSetting(ini, settings::i_cb_A1, 1);
    writeSetting(ini, settings::bl_ch_Alarm, true);
    ini.UpdateFile();
}

// A settings file that each case then fails to replace.
class SettingsFailure : public testing::Test {
protected:
    void SetUp() override { writeBytes(path, old); }

    ScratchDir dir;
    const QString path = dir.file(QStringLiteral("pomelk_ユーザー設定.ini"));
    const QByteArray old = bomAndLines({u"[System]", u"i_cb_A1=0", u""});
};

} // namespace pomelk::test
