/*
 * Writes the front of an RTF file: the header words, then the font table, colour table and style
 * sheet that the body refers to by number. MarkFonts has to run first, because it sizes and fills
 * FontMarks_, which WriteFontTable indexes without a bounds check, and sets Compact_ and
 * NoColors_. Fonts and colours keep their own indexes as numbers in the file, so leaving a font
 * out renumbers nothing.
 */
#include <algorithm>

#include "formats/rtf_writer_state.h"
#include "model/color_manager.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph_tags.h"
#include "model/style_list.h"

namespace {

constexpr std::uint16_t kFirstFunctionKey = 112;  // F1
constexpr std::uint16_t kLastFunctionKey = 135;   // F24

// The high four bits hold the Windows font family and the low two the pitch: 34 is 32 + 2, written
// as fswiss here and as fprq 2 by WriteFontTable.
std::string_view FamilyWord(int pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
        case 16: return "froman";
        case 32: return "fswiss";
        case 48: return "fmodern";
        case 64: return "fscript";
        case 80: return "fdecor";
        default: return "fnil";
    }
}

}  // namespace

// With compact tables only the fonts the range and the styles use are written,
// and the colour table only when some colour is named.
void TRtfWriter::MarkFonts() {
    const TFontManager& fonts = FontManager();
    Compact_ = Options_.CompactTables && Context_.Options.Format == 0;
    // Without compact tables every mark starts true and the scan below is skipped. With them all
    // start false, and NoColors_ holds until a colour turns up.
    FontMarks_.assign(fonts.RegisteredFonts().size(), !Compact_);
    NoColors_ = Compact_;
    if (!Compact_) return;
    auto mark = [this](std::int32_t font) {
        // An undefined or unregistered font number falls outside the marks and is ignored.
        if (font >= 0 && std::size_t(font) < FontMarks_.size()) FontMarks_[std::size_t(font)] = true;
    };
    mark(Doc_.Defaults.DefaultCharFormat[caFont]);
    // The range is clamped to the paragraphs that exist. Its first and last paragraphs are scanned
    // whole, so a font used just outside the range may be marked too.
    const std::int32_t last = std::min(Context_.Options.EndPos.ParIndex, Doc_.ParagraphCount() - 1);
    for (std::int32_t p = std::max(0, Context_.Options.StartPos.ParIndex); p <= last; ++p) {
        const TParagraph& paragraph = Doc_.GetParagraphs(p);
        MarkFontsOfContent(paragraph);
        // The bullet is a paragraph attribute, so the scan of the content's tags does not bring up
        // its font.
        if (paragraph.ParFormat[paBullet] == 1) mark(fonts.SymbolFont());
    }
    const TStyleList& styles = Doc_.Styles();
    for (std::int32_t i = 0; i < styles.Count(); ++i) {
        const TCharFormatingState& format = styles.GetStyles(i).CharFormat;
        if (format.IsDefined(caFont)) mark(format[caFont]);
        // Automatic colour in a style needs no table entry; in content, a colour tag of any value
        // clears NoColors_.
        if (format.IsDefined(caColor) && format[caColor] != kAutoColor) NoColors_ = false;
    }
}

void TRtfWriter::MarkFontsOfContent(const TParagraph& paragraph) {
    const std::uint8_t* content = paragraph.Content().Data();
    const std::int32_t length = paragraph.Content().Length();
    for (std::int32_t at = 0; at < length;) {
        if (content[at] != 0 || !TagStartsAt(content, length, at)) {
            ++at;
            continue;
        }
        const TParTag tag = ReadTag(content + at);
        if (tag.Kind == caFont && tag.Value >= 0 && std::size_t(tag.Value) < FontMarks_.size())
            FontMarks_[std::size_t(tag.Value)] = true;
        if (tag.Kind == caColor) NoColors_ = false;
        // Stepping over the whole tag keeps a zero byte inside its value from being taken for the
        // start of another.
        at += kTagSize;
    }
}

void TRtfWriter::WriteHeader() {
    Out_.Word("rtf1");
    Out_.Word("ansi");
    Out_.Word("deflang", Doc_.Defaults.DefaultCharFormat[caLanguage]);
    if (Doc_.Defaults.DefaultLanguageCoding != 0) Out_.Word("deflangcoding", Doc_.Defaults.DefaultLanguageCoding);
}

// Font numbers are registered-font indexes, so they need not be consecutive.
void TRtfWriter::WriteFontTable() {
    const std::vector<TRegisteredFont>& fonts = FontManager().RegisteredFonts();
    Out_.OpenGroup("fonttbl");
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (!FontMarks_[i]) continue;
        const TRegisteredFont& font = fonts[i];
        Out_.Open();
        Out_.Word("f", std::int64_t(i));
        Out_.Word(FamilyWord(font.PitchAndFamily));
        Out_.Word("fcharset", font.CharSet);
        Out_.Word("fprq", font.PitchAndFamily & 3);
        Out_.Space();
        Out_.NameText(font.Name);
        Out_.Symbol(';');
        Out_.Close();
    }
    Out_.Close();
}

// Entry 0 is Auto, the others the palette, so a colour is written as its palette index.
void TRtfWriter::WriteColorTable() {
    Out_.OpenGroup("colortbl");
    // The lone semicolon is entry 0, an entry without components, which RTF readers take as the
    // automatic colour.
    Out_.Symbol(';');
    for (int i = 1; i < kPaletteSize; ++i) {
        const TColorRef rgb = PaletteRGB(i);
        // Red is in the lowest byte: 0x804020 gives red 32, green 64, blue 128.
        Out_.Word("red", rgb & 0xFF);
        Out_.Word("green", rgb >> 8 & 0xFF);
        Out_.Word("blue", rgb >> 16 & 0xFF);
        Out_.Symbol(';');
    }
    Out_.Close();
}

void TRtfWriter::WriteStyleSheet() {
    const TStyleList& styles = Doc_.Styles();
    Out_.OpenGroup("stylesheet");
    for (std::int32_t i = 0; i < styles.Count(); ++i) WriteStyle(styles.GetStyles(i));
    Out_.Close();
}

void TRtfWriter::WriteStyle(const TStyle& style) {
    Out_.Open();
    Out_.Word("s", style.ParFormat[paStyle]);
    if (style.HotKey != 0) WriteHotKey(style.HotKey);
    if (style.BaseStyle >= 0) Out_.Word("sbasedon", style.BaseStyle);
    if (style.NextStyle >= 0) Out_.Word("snext", style.NextStyle);
    for (int i = 0; i < kCharAttributeCount; ++i)
        if (style.CharFormat.IsDefined(i)) WriteCharAttribute(i, style.CharFormat[i]);
    // Every attribute the style defines is written, even one equal to the
    // default: left out, it would be inherited from the base style instead.
    TParFormatingState format = style.ParFormat;
    // The style's number already went out as \s; undefined in this copy, it is not written again
    // as a difference.
    format[paStyle] = kUndefinedAttribute;
    WriteParDifferences(format, TParFormatingState::Undefined());
    Out_.Space();
    Out_.NameText(style.Name);
    Out_.Symbol(';');
    Out_.Close();
}

void TRtfWriter::WriteHotKey(std::uint16_t hotKey) {
    Out_.OpenStarredGroup("keycode");
    Out_.Space();
    if ((hotKey & kShortCutShift) != 0) Out_.Word("shift");
    if ((hotKey & kShortCutCtrl) != 0) Out_.Word("ctrl");
    if ((hotKey & kShortCutAlt) != 0) Out_.Word("alt");
    Out_.Space();
    const std::uint8_t key = std::uint8_t(hotKey & 0xFF);
    if (key >= kFirstFunctionKey && key <= kLastFunctionKey) {
        // Virtual key codes become function key numbers: 112 gives 1 and 123 gives 12.
        Out_.Word("fn", key - (kFirstFunctionKey - 1));
    } else {
        const char text[1] = {char(key)};
        Out_.NameText(std::string_view(text, 1));
    }
    Out_.Close();
}
