#pragma once
// Where the options are read from and written to. Every reader is careful: a
// missing or malformed value yields the caller's default and an integer outside
// the caller's range is clamped into it, so a damaged store never yields an
// out-of-range setting.
#include <cstdint>
#include <string>

class TSettingsStorage {
public:
    virtual ~TSettingsStorage() = default;
    virtual bool OpenSection(const std::string& path) = 0;
    virtual bool ReadBool(const std::string& name, bool defaultValue) = 0;
    virtual std::int32_t ReadInteger(const std::string& name, std::int32_t min, std::int32_t max,
                                     std::int32_t defaultValue) = 0;
    virtual std::string ReadString(const std::string& name, const std::string& defaultValue) = 0;
    virtual void WriteBool(const std::string& name, bool value) = 0;
    virtual void WriteInteger(const std::string& name, std::int32_t value) = 0;
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
};

// Clamps a stored value into min..max (the default itself is never clamped).
std::int32_t ClampSetting(std::int64_t value, std::int32_t min, std::int32_t max);

// Parses a stored integer: optional sign and decimal digits, nothing else,
// within 32 bits; false for anything else.
bool ParseSettingInteger(const std::string& text, std::int32_t& value);
