/*
 * Runs one RTF read from start to end. The constructor sets the starting font, formats and saved
 * state; Read then takes the first group of the input, finishes the last paragraph work and
 * applies settings and styles after that. Of the two OpenRTF functions, one translates between the
 * open driver's context and the reader's, and the other turns exceptions into a false result.
 */
#include "formats/rtf_reader.h"

#include <exception>

#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "formats/rtf_reader_state.h"
#include "formats/rtf_style_list.h"
#include "model/document.h"
#include "model/tab_manager.h"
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
    // The document's own setting replaces the general default and must be in place before the
    // state is saved below.
    ParFormat_[paWidowControl] = Doc_.Defaults.WidowControl;
    Stack_.reserve(kInitialStackCapacity);
    Stack_.push_back({Char_, ParFormat_, Fallback_, FontCharSet_});
}

void TRtfReader::Read() {
    while (!In_.AtEnd() && In_.Peek() != '{') In_.Skip(1);
    // Input without any '{' reads no group, yet the finishing steps below still run.
    if (!In_.AtEnd()) ReadGroup();
    FinishInput();
    ApplyDocumentSettings();
    ApplyRtfStyleSheet(Doc_, Styles_);
}

std::int32_t TRtfReader::RegisterTabTable(const std::vector<std::uint32_t>& stops) {
    TTabTable table;
    for (const std::uint32_t stop : stops) table.Add(TTabStop{stop});
    // Sorted before the lookup, so the same stops given in another order are looked up as the same
    // table.
    table.Sort();
    return Doc_.TabTables().FindOrAdd(table);
}

bool OpenRTF(TOpenContext& context) {
    TRtfOpenContext rtf{context.Document, context.Window};
    rtf.FromMemory = context.Options.FromMemory();
    rtf.FileName = context.Options.FileName;
    if (!rtf.FromMemory) rtf.Progress = [&window = context.Window](std::uint64_t) { window.ReportProgress(); };
    const bool read = OpenRTF(rtf);
    // The results are passed back after a failed read as well, with whatever was found by then.
    context.Options.CharCount += rtf.CharCount;
    context.Options.Preview = rtf.Preview ? 1 : 0;
    context.Caret = rtf.Caret;
    context.OriginalName = std::move(rtf.OriginalName);
    context.OriginalFormatName = std::move(rtf.OriginalFormatName);
    return read;
}

bool OpenRTF(TRtfOpenContext& context) {
    try {
        TRtfReader(context).Read();
        return true;
    } catch (const TRtfAbandoned&) {
        return false;
    } catch (const std::exception& error) {
        // A failed read from memory stays silent; only a file gets a message.
        if (!context.FromMemory) ShowError(FmtStr(kStrOpenDocumentException, error.what(), context.FileName));
        return false;
    }
}
