#pragma once
// The two formatting records: every attribute is a signed 32-bit value, and the
// most negative value marks it as "not set" (styles) or "mixed" (a selection).
#include <array>
#include <cstdint>
#include <limits>

inline constexpr std::int32_t kUndefinedAttribute = std::numeric_limits<std::int32_t>::min();

inline constexpr bool IsDefinedAttribute(std::int32_t value) { return value != kUndefinedAttribute; }

// Character attributes; the index is also the tag kind that changes the attribute.
enum TCharAttribute : int {
    caFont = 0,          // registered-font index
    caSize = 1,          // half-points
    caBold = 2,          // 0/1
    caItalic = 3,        // 0/1
    caStrike = 4,        // 0/1
    caUnderline = 5,     // 0/1
    caColor = 6,         // palette index 0..16, 0 = Auto
    caScript = 7,        // 0 none, 1 superscript, 2 subscript
    caExpansion = 8,     // twips added to every advance, signed
    caVerticalOffset = 9,  // whole points, positive = raised
    caKerning = 10,      // smallest kerned size in half-points, 0 = none
    caLanguage = 11,     // language identifier (LCID low word)
};
inline constexpr int kCharAttributeCount = 12;

enum TParAttribute : int {
    paFirstIndent = 0,     // twips relative to the left indent; negative = outdent
    paLeftIndent = 1,      // twips
    paLineSpacing = 2,     // twips, or 1/240 line when paSpacingMultiple = 1
    paSpacingMultiple = 3, // 1 multiple; 0: spacing > 0 "at least", < 0 "exactly"
    paRightIndent = 4,     // twips
    paAlignment = 5,       // 0 left, 1 centred, 2 right, 3 justified
    paKeepWithNext = 6,
    paKeepIntact = 7,
    paPageBreakBefore = 8,
    paWidowControl = 9,
    paSpaceBefore = 10,    // twips
    paSpaceAfter = 11,     // twips
    paStyle = 12,          // index in the document's style list
    paTabTable = 13,       // index in the document's tab manager, -1 = none
    paBullet = 14,
};
inline constexpr int kParAttributeCount = 15;

// Names of the attributes as the program speaks of them ("font", "size", ...).
const char* CharAttributeName(int index);
const char* ParAttributeName(int index);

template <int N>
struct TFormatingAttributes {
    std::array<std::int32_t, N> Attr{};

    std::int32_t& operator[](int i) { return Attr[static_cast<std::size_t>(i)]; }
    std::int32_t operator[](int i) const { return Attr[static_cast<std::size_t>(i)]; }
    bool IsDefined(int i) const { return IsDefinedAttribute((*this)[i]); }
    bool operator==(const TFormatingAttributes&) const = default;
    static constexpr int Count() { return N; }
};

struct TCharFormatingState : TFormatingAttributes<kCharAttributeCount> {
    // Every attribute undefined: the starting point of a style's own format.
    static TCharFormatingState Undefined();
    bool operator==(const TCharFormatingState&) const = default;
};

struct TParFormatingState : TFormatingAttributes<kParAttributeCount> {
    static TParFormatingState Undefined();
    bool operator==(const TParFormatingState&) const = default;
};

// Every defined source attribute replaces the target attribute.
void MergeCharFormat(TCharFormatingState& target, const TCharFormatingState& source);
// Like MergeCharFormat for attributes 2..14; the two indents are merged together so
// that the visible left edge stays put when only one of them is inherited.
void MergeParFormat(TParFormatingState& target, const TParFormatingState& source);

// The built-in formats, set up once at start-up. Until the font manager registers
// its fonts the font attributes are 0.
const TCharFormatingState& DefaultCharFormat();
const TParFormatingState& DefaultParFormat();
const TCharFormatingState& MarkCharFormat();        // page-break label: Arial
const TCharFormatingState& BoldMarkCharFormat();    // object placeholders: Arial bold
const TCharFormatingState& PageNumberCharFormat();  // page numbers: Times New Roman, 11 pt

// Called by the font manager once it has registered its built-in fonts.
void SetBuiltInFormatFonts(std::int32_t timesNewRoman, std::int32_t arial);
// The system default language (LCID low word); 1033 until the settings say otherwise.
void SetBuiltInFormatLanguage(std::int32_t language);
