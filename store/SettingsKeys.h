#pragma once

#include "TMemIniFile.h"
#include "clock/DateTime.h"
#include "clock/GameTime.h"

#include <QStringView>
#include <cstdint>
#include <optional>

namespace pomelk {

// Every key of the settings file, its type and its default. All live in section "System";
// nothing else spells a key name.

inline constexpr QStringView kSystemSection = u"System";

struct IntegerSetting {
    QStringView name;
    std::int32_t def;
};
// A window position: its default is worked out by the window at start-up from the work area.
struct PlacementSetting {
    QStringView name;
};
struct BoolSetting {
    QStringView name;
    bool def;
};
// Seconds ahead of UTC: none when missing, or beyond the eighteen hours any zone has.
struct UtcOffsetSetting {
    QStringView name;
};
struct TimeSetting {
    QStringView name;
    DateTime def;
};

namespace settings {
inline constexpr PlacementSetting Form1Top2{u"Form1Top2"};
inline constexpr PlacementSetting Form1Left2{u"Form1Left2"};
inline constexpr IntegerSetting Form1ClientWidth2{u"Form1ClientWidth2", 300};
inline constexpr IntegerSetting Form1ClientHeight2{u"Form1ClientHeight2", 330};
inline constexpr TimeSetting tSvrStartTime{u"tSvrStartTime", kDefaultSvrStartTime};
// Stored beside tSvrStartTime, which as a local time of day alone cannot tell summer time
// from winter time; files from before it lack it.
inline constexpr UtcOffsetSetting iSvrStartUtcOffset{u"iSvrStartUtcOffset"};
inline constexpr IntegerSetting i_cb_A1{u"i_cb_A1", 0};
inline constexpr IntegerSetting i_cb_A2{u"i_cb_A2", 0};
inline constexpr IntegerSetting i_cb_A3{u"i_cb_A3", 0};
inline constexpr BoolSetting bl_ch_Alarm{u"bl_ch_Alarm", false};
inline constexpr BoolSetting bl_ch_Sound{u"bl_ch_Sound", false};
} // namespace settings

inline std::int32_t readSetting(const TMemIniFile& ini, IntegerSetting key) {
    return ini.ReadInteger(kSystemSection, key.name, key.def);
}
inline std::int32_t readSetting(const TMemIniFile& ini, PlacementSetting key,
                                std::int32_t computedDefault) {
    return ini.ReadInteger(kSystemSection, key.name, computedDefault);
}
inline bool readSetting(const TMemIniFile& ini, BoolSetting key) {
    return ini.ReadBool(kSystemSection, key.name, key.def);
}
inline std::optional<std::int32_t> readSetting(const TMemIniFile& ini, UtcOffsetSetting key) {
    constexpr std::int32_t kMaxS = 18 * 3600;
    const std::int32_t value = ini.ReadInteger(kSystemSection, key.name, kMaxS + 1);
    return value >= -kMaxS && value <= kMaxS ? std::optional(value) : std::nullopt;
}
inline DateTime readSetting(const TMemIniFile& ini, TimeSetting key) {
    return ini.ReadTime(kSystemSection, key.name, key.def);
}

inline void writeSetting(TMemIniFile& ini, IntegerSetting key, std::int32_t value) {
    ini.WriteInteger(kSystemSection, key.name, value);
}
inline void writeSetting(TMemIniFile& ini, PlacementSetting key, std::int32_t value) {
    ini.WriteInteger(kSystemSection, key.name, value);
}
inline void writeSetting(TMemIniFile& ini, BoolSetting key, bool value) {
    ini.WriteBool(kSystemSection, key.name, value);
}
inline void writeSetting(TMemIniFile& ini, UtcOffsetSetting key, std::int32_t value) {
    ini.WriteInteger(kSystemSection, key.name, value);
}
inline void writeSetting(TMemIniFile& ini, TimeSetting key, DateTime value) {
    ini.WriteTime(kSystemSection, key.name, value);
}

} // namespace pomelk
