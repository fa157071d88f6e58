/*
 * Decides whether a save in a given format may go ahead, asking the user when something would be
 * lost. ConfirmSaveFormat returns true to stop the save and false to let it go on. For a text
 * format it asks only if HasUniformFormatting finds a difference in paragraph or character
 * attributes, which it looks for by walking the content and its formatting tags.
 */
#include "formats/document_file.h"

#include <algorithm>
#include <optional>

#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/paragraph_tags.h"

namespace {

constexpr int kComparedCharAttributes = caKerning + 1;  // the language may differ

// The parameters are copies, so levelling widow control for the comparison leaves the document
// untouched.
bool SameParagraphFormat(TParFormatingState a, TParFormatingState b) {
    a[paWidowControl] = b[paWidowControl] = 0;
    return a == b;
}

bool SameCharAttributes(const TCharFormatingState& a, const TCharFormatingState& b) {
    for (int i = 0; i < kComparedCharAttributes; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Whether every character of the paragraph has the attributes of `reference`
// (set from the first character seen when empty).
bool CharactersAgree(TParagraph& paragraph, std::optional<TCharFormatingState>& reference) {
    TCharFormatingState state = paragraph.GetCharFormatAt(0);
    const TFlexibleString& content = paragraph.Content();
    for (std::int32_t at = 0; at < content.Length();) {
        bool isCharacter = true;
        if (content[at] == 0 && TagStartsAt(content.Data(), content.Length(), at)) {
            const TParTag tag = ReadTag(content.Data() + at);
            // A formatting tag changes the running state only. Formatting with no character after
            // it is therefore never compared, and an empty paragraph agrees with any reference.
            if (IsFormattingTagKind(tag.Kind)) state[tag.Kind] = tag.Value;
            // Some tags stand for a character and are compared like one; the paragraph end is left
            // out.
            isCharacter = PlainCodeOfTag(tag) != 0 && PlainCodeOfTag(tag) != scParagraphEnd;
            at += kTagSize;
        } else {
            ++at;
        }
        if (!isCharacter) continue;
        if (!reference) reference = state;
        else if (!SameCharAttributes(state, *reference)) return false;
    }
    return true;
}

bool AskYesNo(const std::string& text) {
    return ShowMessageBox(text, TMessageKind::Warning, Buttons({TMsgButton::Yes, TMsgButton::No})) == kMrYes;
}

}  // namespace

bool TDocumentFile::HasUniformFormatting() {
    // One reference serves all paragraphs: the first character found sets it, and later ones are
    // held against it. Paragraph 0 is read before the loop, so the document must have a paragraph.
    std::optional<TCharFormatingState> reference;
    const TParFormatingState first = Doc_.GetParagraphs(0).ParFormat;
    for (std::int32_t p = 0; p < Doc_.ParagraphCount(); ++p) {
        TParagraph& paragraph = Doc_.GetParagraphs(p);
        if (!SameParagraphFormat(paragraph.ParFormat, first) || !CharactersAgree(paragraph, reference)) return false;
    }
    return true;
}

bool TDocumentFile::ConfirmSaveFormat(int format) {
    const std::string description = Catalog_.Description(format);
    if (!Catalog_.CanSave(format)) {
        ShowInformation(FmtStr(kStrCannotSaveInFormat, description));
        return true;
    }
    if (Doc_.HasDocState(dsDataLossConfirmed)) return false;
    if (Catalog_.IsTextFormat(format) && !HasUniformFormatting()) {
        Doc_.DocState.Include(dsDataLossConfirmed);
        if (!AskYesNo(FmtStr(kStrFormattingWillBeLost, Doc_.FileName, description, description))) return true;
    }
    // A yes to the question about text formats leads on to this one, so a single save can ask
    // both.
    if (Doc_.HasDocState(dsDataLost)) {
        Doc_.DocState.Include(dsDataLossConfirmed);
        if (!AskYesNo(FmtStr(kStrOpenedWithDataLoss, Doc_.FileName))) {
            Doc_.DocState.Exclude(dsDataLost);
            return true;
        }
    }
    return false;
}
