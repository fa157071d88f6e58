#pragma once
// The installed font families, read once from fontconfig, and the choice of
// a face for a requested name, character set and style.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TCatalogFace {
    std::string File;
    int Index = 0;
    int Weight = 400;  // 100..900 as fonts declare it
    bool Italic = false;
    // TrueType or OpenType: a PDF can embed the file as it is, so such a face
    // is chosen before a Type 1 file of the same style.
    bool Sfnt = true;
};

struct TCatalogFamily {
    std::string Name;
    bool FixedPitch = false;
    bool Scalable = true;
    std::vector<int> CharSets;  // the sets the family covers; {2} for a symbol family
    std::vector<TCatalogFace> Faces;

    bool Covers(int charSet) const;
    bool IsSymbol() const;
};

struct TResolvedFace {
    const TCatalogFamily* Family = nullptr;
    const TCatalogFace* Face = nullptr;
    std::string ReadBackName;  // what a caller is told it got
};

class TFontCatalog {
public:
    // An empty file name means the user's own fontconfig configuration.
    explicit TFontCatalog(const std::string& configurationFile);
    ~TFontCatalog();
    TFontCatalog(const TFontCatalog&) = delete;
    TFontCatalog& operator=(const TFontCatalog&) = delete;

    const std::vector<TCatalogFamily>& Families() const { return Families_; }
    const TCatalogFamily* FindFamily(std::string_view name) const;
    TResolvedFace Resolve(std::string_view name, int charSet, int pitchAndFamily, int weight, bool italic) const;

private:
    struct TSubstitution;

    void AddStandIns();
    // The family the configuration's own rules give a name it lacks
    // ("Courier", "Helvetica"); none when they give only one of their defaults.
    const TCatalogFamily* SubstituteFamily(std::string_view name) const;
    const TCatalogFamily* DefaultFamily(int charSet, int pitchAndFamily) const;

    std::vector<TCatalogFamily> Families_;  // sorted by name, case-insensitive
    std::unique_ptr<TSubstitution> Substitution_;
};

bool SameFontName(std::string_view a, std::string_view b);
bool FontNameLess(std::string_view a, std::string_view b);
