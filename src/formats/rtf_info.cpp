/*
 * Fills in the document's metadata: caret, preview flag, creation time and text properties such as
 * title and author. Each group handler reads one group through its closing brace and stores the
 * result in Doc_.Info, in the open context or in the object being read. Text comes through
 * ReadGroupText, which hands control words to ApplyGroupTextWord, and both add bytes through the
 * length cap in AppendPropertyByte. While Object_ is set, creation time and text are still parsed
 * but kept out of the document's own Info.
 */
#include <chrono>
#include <ctime>

#include "formats/control_word_tables.h"
#include "formats/control_words.h"
#include "formats/rtf_reader_state.h"
#include "model/doc_state.h"
#include "model/document.h"
#include "model/document_names.h"
#include "platform/code_pages.h"

namespace {

constexpr std::size_t kMaxPropertyLength = 65535;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // January and February count with the year before, so a year runs from March and its leap day
    // comes last.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years, which keeps yoe within 0
    // to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 2 / 5 + 1 - 1 = 0, and 1 January, as
    // month 10, gives 1532 / 5 = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The constant moves day 0 to 1970-01-01: that date has era 4, yoe 369 and doe 135080, and
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool IsValidDateTime(const std::int32_t p[6]) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const auto [year, month, day, hour, minute, second] = std::tuple(p[0], p[1], p[2], p[3], p[4], p[5]);
    // The month must pass here before it is used as an index into kDays.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const int days = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= days && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

}  // namespace

void TRtfReader::ReadInfo() {
    // Properties sit in nested groups and are dispatched from there; the caret and preview words
    // are taken from the info group itself.
    In_.WalkGroup([this] { ReadNestedDestination(false); },
                  [this](const TControlWordToken& token) {
                      const std::int32_t n = ParamValue(token);
                      switch (ContextControlWordLookup().IndexOf(token)) {
                          case cw_dskparnr: Context_.Caret.Paragraph = n; break;
                          case cw_dskcharnr: Context_.Caret.Char = n; break;
                          case cw_dsklefttopx: Context_.Caret.ScrollX = n; break;
                          case cw_dsklefttopy: Context_.Caret.ScrollY = n; break;
                          // The word alone sets the flag; its number is not looked at.
                          case cw_preview: Context_.Preview = true; break;
                          default: break;
                      }
                  });
}

void TRtfReader::ReadCreationTime() {
    // Zero marks a missing part: without a year, month or day the date fails the check, while a
    // missing hour, minute or second simply counts as 0.
    std::int32_t parts[6] = {0, 0, 0, 0, 0, 0};
    // The callback has to consume the nested group whole, or the walk would meet the same '{'
    // again.
    In_.WalkGroup([this] { In_.SkipNestedGroup(); },
                  [&parts](const TControlWordToken& token) {
                      switch (ContextControlWordLookup().IndexOf(token)) {
                          case cw_yr: parts[0] = ParamValue(token); break;
                          case cw_mo: parts[1] = ParamValue(token); break;
                          case cw_dy: parts[2] = ParamValue(token); break;
                          case cw_hr: parts[3] = ParamValue(token); break;
                          case cw_min: parts[4] = ParamValue(token); break;
                          case cw_sec: parts[5] = ParamValue(token); break;
                          default: break;
                      }
                  });
    // Tested only after the walk, so the group is consumed in either case.
    if (Object_ != nullptr) return;
    // Seconds since 1970, with the fields taken as they stand and no time zone applied: 2 January
    // 1970, 01:00:00 gives 86400 + 3600 = 90000. An invalid date falls back to the current time.
    Doc_.Info.CreationTime =
        IsValidDateTime(parts)
            ? DaysFromCivil(parts[0], parts[1], parts[2]) * 86400 + parts[3] * 3600 + parts[4] * 60 + parts[5]
            : std::int64_t(std::time(nullptr));
}

void TRtfReader::ReadTextProperty(int word) {
    std::string text;
    // Read before the word is looked at, because the group must be consumed even when its text is
    // then dropped.
    ReadGroupText(text);
    if (word == dw_objclass || word == dw_objname) {
        if (Object_ != nullptr) (word == dw_objclass ? Object_->ClassName : Object_->Name) = std::move(text);
        return;
    }
    if (Object_ != nullptr) return;
    TDocumentProperties& properties = Doc_.Info.Properties;
    switch (word) {
        case dw_title: properties.Title = std::move(text); break;
        case dw_subject: properties.Subject = std::move(text); break;
        case dw_author: properties.Author = std::move(text); break;
        case dw_keywords: properties.Keywords = std::move(text); break;
        case dw_doccomm: properties.Comment = std::move(text); break;
        case dw_operator: Doc_.Info.Operator = std::move(text); break;
        case dw_company: Doc_.Info.Company = std::move(text); break;
        // Only a safe copy of our own may say which document it stands for; from
        // any other file these words would redirect the next Save.
        case dw_autosavedorigname:
            if (Doc_.HasDocState(dsRestored)) Context_.OriginalName = std::move(text);
            break;
        case dw_autosavedorigfmt:
            if (Doc_.HasDocState(dsRestored)) Context_.OriginalFormatName = std::move(text);
            break;
        default: break;
    }
}

// The text of a name or property up to the group's closing brace, which is
// consumed. Escapes give the bytes they name, whatever their value, so that
// what the writer escapes in names reads back intact.
void TRtfReader::ReadGroupText(std::string& text) {
    // The opening brace is already consumed here. When Enter refuses, the group is skipped and
    // Leave must not be called.
    if (!Enter()) return In_.SkipGroup();
    const std::int32_t fallback = Fallback_;
    for (;;) {
        const int b = In_.Peek();
        if (b < 0) break;
        if (b == '}') {
            In_.Skip(1);
            break;
        }
        std::uint8_t byte = 0;
        if (b == '{') {
            In_.Skip(1);
            if (In_.Peek() == '\\' && In_.Peek(1) == '*') {
                In_.SkipGroup();
            } else {
                // Plain nested groups add to the same string; only starred ones are left out.
                ReadGroupText(text);
            }
        } else if (In_.TakeHexEscape(byte)) {
            AppendPropertyByte(text, byte);
        } else if (b == '\\' && IsAsciiLetter(In_.Peek(1))) {
            In_.Skip(1);
            ApplyGroupTextWord(In_.ParseWord(), text);
        } else if (b == '\\') {
            const int c = In_.Peek(1);
            if (c == '\\' || c == '{' || c == '}') AppendPropertyByte(text, std::uint8_t(c));
            // A backslash as the last byte of the input has nothing after it to skip.
            In_.Skip(c < 0 ? 1 : 2);
        } else {
            In_.Skip(1);
            // Raw control bytes, line ends among them, are not part of the text; the same values
            // written as hex escapes are kept.
            if (b >= 32) AppendPropertyByte(text, std::uint8_t(b));
        }
    }
    Fallback_ = fallback;
    Leave();
}

// Inside a name only the words that give characters count; formatting words
// there would change the body text around the name.
void TRtfReader::ApplyGroupTextWord(const TControlWordToken& token, std::string& text) {
    switch (TextControlWordLookup().IndexOf(token)) {
        case tw_u: {
            const std::uint8_t converted = UnicodeByte(ParamValue(token));
            const std::uint8_t fallback = SkipFallback();
            // A converted value below 32 counts as no character, and the fallback byte takes its
            // place.
            AppendPropertyByte(text, converted >= 32 ? converted : fallback);
            break;
        }
        case tw_uc: Fallback_ = std::max(0, ParamValue(token)); break;
        // 145 to 148 are the curly quotes of Windows code page 1252.
        case tw_lquote: AppendPropertyByte(text, 145); break;
        case tw_rquote: AppendPropertyByte(text, 146); break;
        case tw_ldblquote: AppendPropertyByte(text, 147); break;
        case tw_rdblquote: AppendPropertyByte(text, 148); break;
        case tw_tab: AppendPropertyByte(text, ' '); break;
        default: break;
    }
}

void AppendPropertyByte(std::string& text, std::uint8_t byte) {
    // Bytes past the cap are dropped without an error, so callers go on parsing to the end of the
    // group.
    if (text.size() < kMaxPropertyLength) text.push_back(static_cast<char>(byte));
}
