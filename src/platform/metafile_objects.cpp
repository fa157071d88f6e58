/*
 * Holds a metafile's drawing objects in a table whose size is fixed when it is made, and builds
 * the stock objects by number. Put and Delete ignore an index past the end, and Find returns null
 * for one. StockObject makes a fresh object and does not touch the table.
 */
#include "platform/metafile_objects.h"

void TMetaObjectTable::AddToFreeSlot(TMetaObject object) {
    // Scans from slot 0, so a deleted slot is reused before later ones; when none is free the
    // object is dropped.
    for (auto& slot : Slots_)
        if (!slot) {
            slot = std::move(object);
            return;
        }
}

void TMetaObjectTable::Put(std::size_t index, TMetaObject object) {
    if (index < Slots_.size()) Slots_[index] = std::move(object);
}

const TMetaObject* TMetaObjectTable::Find(std::size_t index) const {
    // Points into the slot itself, so a later Put or Delete at this index ends its use.
    return index < Slots_.size() && Slots_[index] ? &*Slots_[index] : nullptr;
}

void TMetaObjectTable::Delete(std::size_t index) {
    if (index < Slots_.size()) Slots_[index].reset();
}

namespace {

TMetaBrush SolidBrush(std::uint8_t grey) {
    TMetaBrush brush;
    brush.Color = TColor::FromRgb(grey, grey, grey);
    return brush;
}

TMetaPen Pen(int style, TColor color) {
    TMetaPen pen;
    pen.Style = style;
    pen.Color = color;
    return pen;
}

TMetaFont StockFont(const char* face, int pitchAndFamily) {
    TMetaFont font;
    font.Height = 16;
    font.FaceName = face;
    font.PitchAndFamily = pitchAndFamily;
    return font;
}

}  // namespace

std::optional<TMetaObject> StockObject(std::uint32_t index) {
    // The mask drops the top bit, so 0x80000007 and 7 both give the black pen.
    switch (index & 0x7FFFFFFFu) {
    case 0: return SolidBrush(255);
    case 1: return SolidBrush(192);
    case 2: return SolidBrush(128);
    case 3: return SolidBrush(64);
    case 4: case 18: return SolidBrush(0);
    case 5: {
        TMetaBrush brush;
        brush.Kind = TBrushKind::Null;
        return brush;
    }
    case 6: return Pen(kPenSolid, kWhite);
    case 7: case 19: return Pen(kPenSolid, kBlack);
    case 8: return Pen(kPenNull, kBlack);
    case 10: case 11: case 16: return StockFont("Courier New", 0x31);
    case 12: case 13: case 14: case 17: return StockFont("Arial", 0x22);
    default: return std::nullopt;
    }
}
