#pragma once
// The conversions of edit code 25: the characters of a range are rewritten by
// one rule while their formatting stays, in one undoable replacement.
#include <array>
#include <cstdint>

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

// Message 2660 for an empty range. `byteMap` serves ckCodePage; the other kinds
// map case. With `selectResult` the converted text is selected afterwards.
void ConvertText(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
                 TEditPosition to, int kind, bool selectResult, const TByteMap* byteMap);
