#pragma once
// The drawing objects a metafile creates, selects and deletes by index: pens,
// brushes, fonts, palettes and regions, and the table that holds them.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/color.h"
#include "platform/decoded_picture.h"
#include "platform/region.h"

enum : int { kPenSolid = 0, kPenDash = 1, kPenDot = 2, kPenDashDot = 3, kPenDashDotDot = 4, kPenNull = 5 };

struct TMetaPen {
    int Style = kPenSolid;
    double Width = 0;       // logical units; 0 is one pixel whatever the scale
    bool Cosmetic = false;  // always one pixel
    TColor Color = kBlack;
};

enum class TBrushKind { Solid, Null, Hatched, Pattern };

struct TMetaBrush {
    TBrushKind Kind = TBrushKind::Solid;
    TColor Color = kWhite;
    int Hatch = 0;
    TDecodedPicture Pattern;
};

struct TMetaFont {
    double Height = 0;  // logical units; negative for the character height
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int CharSet = 0;
    int PitchAndFamily = 0;
    int Escapement = 0;
    std::string FaceName;  // in the font's character set
};

struct TMetaPalette {
    std::vector<TColor> Colors;
};

// Rectangles in the units the record gives them in.
struct TMetaRegion {
    std::vector<std::int32_t> Rects;  // left, top, right, bottom, four values a rectangle
};

using TMetaObject = std::variant<TMetaPen, TMetaBrush, TMetaFont, TMetaPalette, TMetaRegion>;

// Windows metafiles put a new object in the lowest free slot; enhanced ones
// name the slot. Both refuse slots beyond the count their header declares.
class TMetaObjectTable {
public:
    explicit TMetaObjectTable(std::size_t capacity) : Slots_(capacity) {}
    void AddToFreeSlot(TMetaObject object);
    void Put(std::size_t index, TMetaObject object);
    const TMetaObject* Find(std::size_t index) const;
    void Delete(std::size_t index);

private:
    std::vector<std::optional<TMetaObject>> Slots_;
};

// The stock objects an enhanced metafile selects by index with the top bit set.
std::optional<TMetaObject> StockObject(std::uint32_t index);
