/*
 * Merges formatting records and holds the built-in formats. Merging goes attribute by attribute,
 * with undefined source values leaving the target alone, except for the two paragraph indents,
 * which depend on each other. The built-in formats live in one object created at first use; the
 * setters change a font or language in it and derive the character formats again in place, so
 * references handed out earlier show the new values.
 */
#include "model/char_format.h"

#include <algorithm>

namespace {

// The order must follow TCharAttribute, whose values index this table.
constexpr const char* kCharAttributeNames[kCharAttributeCount] = {
    "font", "size", "bold", "italic", "strike", "underline",
    "colour", "script", "expansion", "vertical offset", "kerning", "language",
};

constexpr const char* kParAttributeNames[kParAttributeCount] = {
    "first-line indent", "left indent", "line spacing", "spacing is a multiple",
    "right indent", "alignment", "keep with next", "keep intact", "page break before",
    "widow/orphan control", "space before", "space after", "style", "tab table", "bullet",
};

template <class TState>
TState AllUndefined() {
    TState state;
    state.Attr.fill(kUndefinedAttribute);
    return state;
}

struct TBuiltInFormats {
    TCharFormatingState Default;
    TParFormatingState DefaultPar;
    TCharFormatingState Mark;
    TCharFormatingState BoldMark;
    TCharFormatingState PageNumber;
    std::int32_t TimesNewRoman = 0;
    std::int32_t Arial = 0;
    std::int32_t Language = 1033;

    TBuiltInFormats() {
        // Listed in the order of TParAttribute: line spacing 240 with the multiple flag 1 is
        // single spacing, widow control is on and -1 means no tab table.
        DefaultPar.Attr = {0, 0, 240, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, -1, 0};
        Derive();
    }

    // The derived formats follow the default, so they are rebuilt whenever it changes.
    void Derive() {
        // Order matters here: Mark copies the finished Default, and BoldMark copies Mark after it
        // has its font. Sizes are half-points, so 24 is 12 pt.
        Default.Attr = {TimesNewRoman, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, Language};
        Mark = Default;
        Mark[caFont] = Arial;
        BoldMark = Mark;
        BoldMark[caBold] = 1;
        PageNumber = Default;
        PageNumber[caSize] = 22;
    }
};

TBuiltInFormats& BuiltIn() {
    static TBuiltInFormats formats;
    return formats;
}

}  // namespace

const char* CharAttributeName(int index) {
    return index >= 0 && index < kCharAttributeCount ? kCharAttributeNames[index] : "";
}

const char* ParAttributeName(int index) {
    return index >= 0 && index < kParAttributeCount ? kParAttributeNames[index] : "";
}

TCharFormatingState TCharFormatingState::Undefined() { return AllUndefined<TCharFormatingState>(); }

TParFormatingState TParFormatingState::Undefined() { return AllUndefined<TParFormatingState>(); }

void MergeCharFormat(TCharFormatingState& target, const TCharFormatingState& source) {
    for (int i = 0; i < kCharAttributeCount; ++i)
        if (source.IsDefined(i)) target[i] = source[i];
}

namespace {

void MergeIndents(TParFormatingState& t, const TParFormatingState& s) {
    const bool sourceFirst = s.IsDefined(paFirstIndent), sourceLeft = s.IsDefined(paLeftIndent);
    // Read before anything is assigned, because the branches below overwrite the target's indents.
    const bool targetFirst = t.IsDefined(paFirstIndent), targetLeft = t.IsDefined(paLeftIndent);
    // Values are twips within a page, so the sums below stay far from overflow;
    // they are still formed in 64 bits because a stored value may be anything.
    auto sum = [](std::int64_t v) {
        // The lower limit is one above the minimum, as the minimum itself would mark the indent as
        // undefined.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            v, std::numeric_limits<std::int32_t>::min() + 1, std::numeric_limits<std::int32_t>::max()));
    };
    // A source without indents must not wipe the target's own ones.
    if (!sourceFirst && !sourceLeft) return;
    // With both indents given, or none in the target to preserve, the pair is copied as it is, an
    // undefined member included.
    if ((sourceFirst && sourceLeft) || (!targetFirst && !targetLeft)) {
        t[paFirstIndent] = s[paFirstIndent];
        t[paLeftIndent] = s[paLeftIndent];
    } else if (!sourceFirst) {
        // The given left indent becomes the place of an outdented first line: with a target first
        // indent of -360 and a source left indent of 720, the left indent becomes 1080 and the
        // first line starts at 720.
        t[paLeftIndent] = s[paLeftIndent];
        if (targetFirst && t[paFirstIndent] < 0)
            t[paLeftIndent] = sum(std::int64_t{s[paLeftIndent]} - t[paFirstIndent]);
    } else {
        // The old outdent is taken out before the new one is put in. From left 1080 and first
        // -360, a new first indent of -200 gives 720 and then 920, so the first line still starts
        // at 720.
        if (targetLeft && targetFirst && t[paFirstIndent] < 0)
            t[paLeftIndent] = sum(std::int64_t{t[paLeftIndent]} + t[paFirstIndent]);
        t[paFirstIndent] = s[paFirstIndent];
        if (targetLeft && s[paFirstIndent] < 0)
            t[paLeftIndent] = sum(std::int64_t{t[paLeftIndent]} - s[paFirstIndent]);
    }
}

}  // namespace

void MergeParFormat(TParFormatingState& target, const TParFormatingState& source) {
    MergeIndents(target, source);
    // Starts after the two indents, which MergeIndents has already settled.
    for (int i = paLineSpacing; i < kParAttributeCount; ++i)
        if (source.IsDefined(i)) target[i] = source[i];
}

const TCharFormatingState& DefaultCharFormat() { return BuiltIn().Default; }
const TParFormatingState& DefaultParFormat() { return BuiltIn().DefaultPar; }
const TCharFormatingState& MarkCharFormat() { return BuiltIn().Mark; }
const TCharFormatingState& BoldMarkCharFormat() { return BuiltIn().BoldMark; }
const TCharFormatingState& PageNumberCharFormat() { return BuiltIn().PageNumber; }

// Both fonts are stored before deriving, since Default uses the one and Mark the other.
void SetBuiltInFormatFonts(std::int32_t timesNewRoman, std::int32_t arial) {
    BuiltIn().TimesNewRoman = timesNewRoman;
    BuiltIn().Arial = arial;
    BuiltIn().Derive();
}

void SetBuiltInFormatLanguage(std::int32_t language) {
    BuiltIn().Language = language;
    BuiltIn().Derive();
}
