/*
 * Turns the bytes of a text input into paragraphs of the document. The reader collects one
 * paragraph's encoded content and character count in its own buffer, stores it at each line break
 * and adds the next paragraph. Single-byte text is handled by its own Step; UTF-8 goes through a
 * decoder that writes into the same buffer and count, and UTF-16 is first wrapped in a source that
 * yields UTF-8. Control bytes reach the reader's Step in all three cases, so line breaks and tabs
 * are treated alike. Exceptions end the reading and become a false result in OpenText.
 */
#include "formats/text_reader.h"

#include <limits>
#include <new>
#include <vector>

#include "formats/text_special_chars.h"
#include "formats/text_starting_format.h"
#include "formats/utf16_text.h"
#include "formats/utf8_text_decoder.h"
#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/paragraph_tags.h"

namespace {

constexpr std::uint8_t kCR = 13;
constexpr std::uint8_t kLF = 10;

// One tag short of the largest 32-bit count, so the casts of content sizes to int32 stay in range.
constexpr std::size_t kMaxParagraphBytes = std::numeric_limits<std::int32_t>::max() - kTagSize;

// Bytes 150 and 151 are dashes that are stored as tags, so a run of plain bytes must stop before
// them.
bool IsOrdinaryByte(std::uint8_t b) { return b >= 32 && b != 150 && b != 151; }

class TTextReader {
public:
    explicit TTextReader(TOpenContext& context)
        : Context_(context), Start_(PrepareTextStartingFormat(context)), Paragraph_(&context.Document.GetParagraphs(0)) {
        BeginParagraph();
    }

    void Run() {
        TReadWindow& window = Context_.Window;
        if (Context_.TextLayout.Utf16) {
            TUtf16ToUtf8Source utf8(window, Context_.TextLayout);
            RunUtf8(utf8);
        } else if (Context_.TextLayout.Utf8) {
            RunUtf8(window);
        } else {
            // Two bytes let Step see a CR LF pair whole; with one, the LF would count as a second
            // break.
            for (auto bytes = window.Unread(2); !bytes.empty(); bytes = window.Unread(2)) window.Consume(Step(bytes));
        }
        StoreParagraph();
    }

private:
    void RunUtf8(TByteSource& input) {
        TUtf8TextDecoder decoder(Content_, Chars_, Start_.Tags, Context_.TextLayout);
        // UTF-16 has taken its own mark already.
        if (!Context_.TextLayout.Utf16) decoder.SkipByteOrderMark(input);
        for (auto bytes = input.Unread(kUtf8LookAhead); !bytes.empty(); bytes = input.Unread(kUtf8LookAhead)) {
            if (bytes[0] < 32) {
                decoder.NoteLineEnd(bytes);
                // Step replaces Paragraph_ at a line break, and the decoder must then forget the
                // font it had switched to, because the new content holds just the opening tags.
                const TParagraph* before = Paragraph_;
                input.Consume(Step(bytes));
                if (Paragraph_ != before) decoder.ParagraphStarted();
            } else {
                input.Consume(decoder.Step(bytes));
            }
        }
        if (decoder.LostData()) Context_.Document.DocState.Include(dsDataLost);
    }

    // Takes what the first bytes stand for; returns how many it took.
    std::size_t Step(std::span<const std::uint8_t> bytes) {
        const std::uint8_t b = bytes[0];
        if (b == kCR || b == kLF) {
            // Only CR LF is one break: LF LF and CR CR are blank lines.
            const bool pair = b == kCR && bytes.size() > 1 && bytes[1] == kLF;
            EndParagraph();
            return pair ? 2 : 1;
        }
        if (const std::uint8_t special = SpecialCharOfByte(b)) {
            AppendSpecialChar(special);
            return 1;
        }
        if (b < 32) return 1;
        // The first byte needs no test: special and control bytes have returned above.
        std::size_t run = 1;
        while (run < bytes.size() && IsOrdinaryByte(bytes[run])) ++run;
        Reserve(run);
        Content_.insert(Content_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(run));
        Chars_ += static_cast<std::int32_t>(run);
        return run;
    }

    void AppendSpecialChar(std::uint8_t code) {
        Reserve(kTagSize);
        TFlexibleString tag;
        tag.AppendTag(tkSpecialChar, code);
        Content_.insert(Content_.end(), tag.Data(), tag.Data() + kTagSize);
        ++Chars_;
    }

    // A paragraph's content is counted in 32 bits.
    void Reserve(std::size_t more) const {
        // Subtracting from the limit, rather than adding to the size, keeps a large `more` from
        // wrapping around.
        if (more > kMaxParagraphBytes - Content_.size()) throw EOutOfMemory();
    }

    void BeginParagraph() {
        Paragraph_->ParFormat = Start_.ParFormat;
        Content_.assign(Start_.Tags.Data(), Start_.Tags.Data() + Start_.Tags.Length());
        Chars_ = 0;
    }

    // The content is collected here and handed over whole, so that a long
    // paragraph is not copied again at every run and tag.
    void StoreParagraph() { Paragraph_->SetContent(Content_.data(), static_cast<std::int32_t>(Content_.size())); }

    void EndParagraph() {
        std::int32_t& count = Context_.Options.CharCount;
        // Stops at the largest value instead of overflowing: with 5 left below it and 10
        // characters to add, the count becomes the maximum. This runs before the paragraph end is
        // appended, which would raise Chars_ by one.
        count = Chars_ > std::numeric_limits<std::int32_t>::max() - count ? std::numeric_limits<std::int32_t>::max()
                                                                           : count + Chars_;
        AppendSpecialChar(scParagraphEnd);
        StoreParagraph();
        Paragraph_ = &Context_.Document.AddParagraph(*Paragraph_);
        BeginParagraph();
        Context_.Window.ReportProgress();
    }

    TOpenContext& Context_;
    const TTextStartingFormat Start_;
    TParagraph* Paragraph_;
    std::vector<std::uint8_t> Content_;
    std::int32_t Chars_ = 0;  // characters of the paragraph so far
};

void ReportOpenFailure(const TOpenContext& context, const std::string& error) {
    // A memory source fails without a message; the caller learns of it from the false result
    // alone.
    if (!context.Options.FromMemory()) ShowError(FmtStr(kStrOpenException, error, context.Options.FileName));
}

}  // namespace

bool OpenText(TOpenContext& context) {
    try {
        TTextReader(context).Run();
        return true;
    } catch (const std::bad_alloc&) {
        ReportOpenFailure(context, OutOfMemoryText());
    } catch (const std::exception& e) {
        ReportOpenFailure(context, e.what());
    }
    return false;
}
