#pragma once
// One named set of character and paragraph attributes in a style list; what
// it leaves undefined it inherits from its base style.
#include <cstdint>
#include <functional>
#include <string>

#include "model/char_format.h"

class TStyleList;
class TFormatDescriptionContext;

// Hot keys use the toolkit's shortcut encoding: modifier bits over the virtual key.
inline constexpr std::uint16_t kShortCutShift = 0x2000;
inline constexpr std::uint16_t kShortCutCtrl = 0x4000;
inline constexpr std::uint16_t kShortCutAlt = 0x8000;

// The platform's text for a hot key ("Ctrl+Shift+N").
using THotKeyTextFunction = std::function<std::string(std::uint16_t hotKey)>;

class TStyle {
public:
    explicit TStyle(TStyleList* owner = nullptr);
    TStyle(const TStyle&) = delete;
    TStyle& operator=(const TStyle&) = delete;

    // Copies the definition; Owner and EditTag stay.
    void Assign(const TStyle& other);

    // The formats in force for a paragraph of this style: the built-in
    // defaults overlaid by each ancestor from the farthest to this style. The
    // chain ends after the style with index `stopAt`, at a style without base,
    // or where a base would repeat a style already in the chain.
    void GetEffectiveFormats(TCharFormatingState& charFormat, TParFormatingState& parFormat,
                             std::int32_t stopAt = -1) const;

    // The text the style dialogs show: the formats (a based style's own ones
    // after its base's name), then the hot key line.
    std::string Describe(const TFormatDescriptionContext& context, const THotKeyTextFunction& hotKeyText) const;

    TStyleList* Owner = nullptr;
    std::int32_t EditTag = -1;
    bool IsPredefined = false;
    std::int32_t PredefinedNumber = -1;  // 0 Normal, 1..9 Heading n
    std::string InternalName;
    std::string Name;
    std::int32_t BaseStyle = -1;
    std::int32_t NextStyle = -1;
    std::uint16_t HotKey = 0;
    TCharFormatingState CharFormat = TCharFormatingState::Undefined();
    TParFormatingState ParFormat = TParFormatingState::Undefined();  // attribute 12 is the index in Owner

    bool IsHeading() const { return PredefinedNumber >= 1 && PredefinedNumber <= 9; }
};
