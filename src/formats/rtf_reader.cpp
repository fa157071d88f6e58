#include "formats/rtf_reader.h"

#include <exception>

#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "formats/rtf_reader_state.h"
#include "model/document.h"
#include "platform/code_pages.h"

namespace {

constexpr std::size_t kInitialStackCapacity = 25;

TRtfFontEntry DefaultFontEntry() {
    TRtfFontEntry font;
    font.FontIndex = DefaultDocFont();
    font.Name = "Times New Roman";
    font.CharSet = kDefaultCharSet;
    return font;
}

}  // namespace

TRtfReader::TRtfReader(TRtfOpenContext& context)
    : Context_(context), Doc_(context.Doc), In_(context.Input), PageParams_(context.Doc.PageParams()) {
    // The default font is registered before the default format is taken.
    Fonts_.push_back(DefaultFontEntry());
    Char_ = DefaultCharFormat();
    ParFormat_ = DefaultParFormat();
    ParFormat_[paWidowControl] = Doc_.Defaults.WidowControl;
    Stack_.reserve(kInitialStackCapacity);
    Stack_.push_back({Char_, ParFormat_, Fallback_, FontCharSet_});
}

void TRtfReader::Read() {
    while (!In_.AtEnd() && In_.Peek() != '{') In_.Skip(1);
    if (!In_.AtEnd()) ReadGroup();
    FinishInput();
    ApplyDocumentSettings();
    if (Styles_.Read) Context_.Styles = std::move(Styles_);
}

std::int32_t TRtfReader::RegisterTabTable(std::vector<std::uint32_t>& stops) {
    std::stable_sort(stops.begin(), stops.end(),
                     [](std::uint32_t a, std::uint32_t b) { return (a & 0xFFFFFF) < (b & 0xFFFFFF); });
    auto& tables = Context_.TabTables;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i] == stops) return std::int32_t(i);
    tables.push_back(stops);
    return std::int32_t(tables.size() - 1);
}

bool OpenRTF(TRtfOpenContext& context) {
    try {
        TRtfReader(context).Read();
        return true;
    } catch (const TRtfAbandoned&) {
        return false;
    } catch (const std::exception& error) {
        if (!context.FromMemory) ShowError(FmtStr(kStrOpenDocumentException, error.what(), context.FileName));
        return false;
    }
}
