/*
 * Puts a style's hot key and formats into words. DescribeStyle leaves the wording to the style
 * itself and supplies font names, measures in the current unit and the hot key's text.
 */
#include "dialogs/style_texts.h"

#include "model/font_manager.h"
#include "model/format_description.h"
#include "model/measurements.h"
#include "model/style.h"

namespace {

class TDialogDescriptionContext : public TFormatDescriptionContext {
public:
    std::string FontName(std::int32_t registeredFont) const override { return FontManager().GetFontName(registeredFont); }
    std::int64_t TwipsToUnitHundredths(std::int32_t twips) const override {
        return MeasurementsManager().TwipsToHundredths(twips);
    }
    std::string UnitSuffix() const override { return TMeasurementsManager::Suffix(MeasurementsManager().Unit()); }
};

constexpr std::uint16_t kKeyMask = 0x00FF;
constexpr std::uint16_t kFirstFunctionKey = 0x70;

}  // namespace

std::string StyleHotKeyText(std::uint16_t hotKey) {
    if (hotKey == 0) return {};
    std::string text;
    if (hotKey & kShortCutCtrl) text += "Ctrl+";
    if (hotKey & kShortCutShift) text += "Shift+";
    if (hotKey & kShortCutAlt) text += "Alt+";
    // The low byte is the key without its modifiers. Letters and digits stand for themselves, and
    // the 24 function keys count from 0x70: 0x73 with Ctrl gives "Ctrl+F4". Any other key shows
    // its number, so 0x2E becomes "#46".
    const int key = hotKey & kKeyMask;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) text += static_cast<char>(key);
    else if (key >= kFirstFunctionKey && key < kFirstFunctionKey + 24) text += "F" + std::to_string(key - kFirstFunctionKey + 1);
    else text += "#" + std::to_string(key);
    return text;
}

std::string DescribeStyle(const TStyle& style) {
    return style.Describe(TDialogDescriptionContext(), [](std::uint16_t key) { return StyleHotKeyText(key); });
}
