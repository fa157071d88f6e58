#pragma once
// The keyboard layouts the program knows: the desktop's configured ones, with
// US English always present; which of them is active for this program's typing;
// and the conversion of text typed with the wrong layout.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/layout_keymap.h"

struct TLayout {
    std::string Layout;   // the keymap's name, "us", "ru", ...
    std::string Variant;
    std::int32_t Language = 0;  // Windows language identifier
    std::string Name;           // the language's name; two layouts of one language share it
    int CharSet = 0;            // the font character set of the language's code page
    TLayoutKeymap Keymap;
};

class TLayoutManager {
public:
    // Layouts no keymap knows are left out; US English is added when missing.
    explicit TLayoutManager(std::vector<TConfiguredLayout> configured);

    std::int32_t Count() const { return static_cast<std::int32_t>(Layouts_.size()); }
    const TLayout& GetLayouts(std::int32_t index) const;
    // The program's own active layout: a program cannot switch the desktop's on every system.
    std::int32_t Active() const { return Active_; }
    void Activate(std::int32_t index);
    // The last layout of `language`; the active one when none has it.
    std::int32_t IndexOfLanguage(std::int32_t language) const;
    // The layout listed before `index`, the last one for the first.
    std::int32_t PreviousOf(std::int32_t index) const;

private:
    std::vector<TLayout> Layouts_;
    std::int32_t Active_ = 0;
};

// The character the key that types `c` in `source` types in `destination`; `c`
// when `source` has no key for it or the key types nothing there. A control
// character becomes a space.
char32_t ConvertLayoutChar(char32_t c, const TLayout& source, const TLayout& destination);

// The Windows language identifier a keymap's layout name stands for (1033 for "us").
std::int32_t LanguageOfLayout(const std::string& layout);

// The program's layouts, made from the desktop's configuration at the first use.
TLayoutManager& LayoutManager();
