#pragma once
// The conversions of edit code 25: the characters of a range are rewritten by
// one rule while their formatting stays, in one undoable replacement.
#include <array>
#include <cstdint>
#include <functional>

#include "editing/edit_primitives.h"

struct TEditContext;
struct TChangeSummary;
class TOperation;

enum TConversionKind : int {
    ckKeyboardLayout = 0,
    ckUpperCase = 1,
    ckLowerCase = 2,
    ckInvertCase = 3,
    ckSentenceCase = 4,
    ckHeadingCase = 5,
    ckFontCharSet = 6,
    ckCodePage = 7,
};

// Code-page conversion: the new byte of every byte.
using TByteMap = std::array<std::uint8_t, 256>;

// What the kinds other than the case mappings convert by.
struct TConversionRule {
    const TByteMap* ByteMap = nullptr;             // ckCodePage
    std::function<char32_t(char32_t)> CharMap;    // ckKeyboardLayout
    int TargetCharSet = 0;                         // ckKeyboardLayout, ckFontCharSet: fonts switch to it
    std::int32_t TargetLanguage = 0;               // ckKeyboardLayout: the text's new language
};

// Message 2660 for an empty range. With `selectResult` the converted text is selected afterwards.
void ConvertText(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
                 TEditPosition to, int kind, bool selectResult, const TConversionRule& rule);
