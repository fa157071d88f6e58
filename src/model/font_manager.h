#pragma once
// The registry of fonts that character formats refer to by index, and the
// cache of fonts created at a size for measuring and drawing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/char_format.h"
#include "platform/font_service.h"

struct TFontFamily {
    std::string Name;
    int CharSet = 0;
    int FontType = 0;
    int PitchAndFamily = 0;
    bool HasRegisteredFont = false;
};

struct TRegisteredFont {
    bool IsFamilyFont = false;
    int FamilyIndex = -1;
    int FontId = 0;  // shared by the same name in other character sets
    std::string Name;
    int CharSet = 0;        // as requested
    int ActualCharSet = 0;  // as the font is created
    int PitchAndFamily = 0;
};

// A font of a document's font table, to be registered.
struct TDocFontInfo {
    std::string Name;
    int CharSet = 0;
    int PitchAndFamily = 0;
    int Index = -1;  // the registered index, once registered
};

// One created font with the metrics layout reads after selecting it.
struct TSharedFont {
    std::unique_ptr<TPlatformFont> Font;
    TCharFormatingState Format;  // attribute caSize holds the font height used
    TTextMetrics Metrics;
    int Ascent = 0;
    int Descent = 0;  // descent + external leading
    std::array<int, 256> Widths{};
    int UseCount = 0;
};

inline constexpr int kSharedFontCacheSize = 40;

// Fonts are cached by registered font, height, bold, italic, strike and
// underline; `cached` holds the height in its size attribute.
bool SameFontKey(const TCharFormatingState& cached, const TCharFormatingState& format, int height);

class TFontManager {
public:
    explicit TFontManager(TFontService& service);

    const std::vector<TFontFamily>& Families() const { return Families_; }
    const TFontFamily& GetFontsFamilies(int index) const;
    const std::vector<TRegisteredFont>& RegisteredFonts() const { return Registered_; }
    const TRegisteredFont& GetRegisteredFonts(int index) const;
    int ArialFont() const { return ArialFont_; }
    int TimesFont() const { return TimesFont_; }
    int SymbolFont() const { return SymbolFont_; }
    // The set of the program's ANSI code page.
    static int SystemDefaultCharSet();

    // An undefined charset (kUndefinedAttribute) takes any set already
    // registered under the exact name, else the system default set.
    int RegisterFont(const std::string& name, int charSet, bool tryShorter, int pitchAndFamily);
    int FindFamily(const std::string& name) const;
    int IndexOfFamily(const std::string& name) const;
    int IndexOfRegisteredName(const std::string& name) const;
    std::string GetFontName(int index) const;
    int CharSetVariant(int index, int charSet);
    void RegisterDocFonts(std::vector<TDocFontInfo>& fonts);
    // Checks the name typed into a font dialog and sets `fontAttribute` from
    // it; false (after telling the user) when it cannot be used.
    bool ValidateFontName(std::int32_t& fontAttribute, const std::string& typedName);
    std::vector<std::string> FillFamilyNames() const;
    static int ScriptSize(int size);

    // Makes the font for `format` at `height` (a negative character height
    // in pixels) current and returns it; created fonts are cached.
    const TSharedFont& SelectFont(const TCharFormatingState& format, int height, bool printing);
    const TSharedFont* CurrentFont() const { return Current_; }
    const std::vector<std::unique_ptr<TSharedFont>>& SharedFonts() const { return Shared_; }
    void SortCacheByUse();
    const std::vector<std::string>& SubstitutedNames() const { return SubstitutedNames_; }
    const std::vector<std::string>& SubstituteFaces() const { return SubstituteFaces_; }

    // The installed fonts changed: families are read again, registered fonts
    // bound to them anew (every index stays valid) and the caches emptied.
    void FontsChanged();

private:
    void EnumerateFamilies();
    void BindRegisteredFonts();
    void RegisterEnumeratedFonts();
    void RegisterBuiltInFonts();
    int FamilyOfName(const std::string& name, bool tryShorter) const;
    int RegisterInFamily(const std::string& name, int family, int charSet, int pitchAndFamily);
    int RegisterUnbound(const std::string& name, int charSet, int pitchAndFamily);
    int AppendRegistered(const std::string& name, int family, int fontId, int charSet, int actualCharSet, int pitch);
    std::unique_ptr<TSharedFont> CreateSharedFont(const TCharFormatingState& format, int height, bool printing);
    std::string TranslatedFace(const std::string& name) const;
    void RecordSubstitution(const std::string& requested, const std::string& used);

    TFontService& Service_;
    std::vector<TFontFamily> Families_;
    std::vector<TRegisteredFont> Registered_;
    int NextFontId_ = 0;
    bool Enumerating_ = false;
    std::vector<std::unique_ptr<TSharedFont>> Shared_;  // most recent first
    TSharedFont* Current_ = nullptr;
    std::vector<std::string> SubstitutedNames_;
    std::vector<std::string> SubstituteFaces_;
    int ArialFont_ = -1;
    int TimesFont_ = -1;
    int SymbolFont_ = -1;
};

// The program's font manager, over the installed font service.
TFontManager& FontManager();
// The character format a new document starts from. Its font is Times New Roman as
// the font manager registered it, so the manager is created first when it is
// missing: no document can hold a font index that was registered later.
const TCharFormatingState& DocumentDefaultCharFormat();
void InstallFontManager(std::unique_ptr<TFontManager> manager);
