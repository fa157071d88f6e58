#include "formats/rtf_reader_state.h"

#include "foundation/errors.h"
#include "formats/control_word_tables.h"
#include "formats/control_words.h"
#include "model/doc_state.h"
#include "model/document.h"
#include "model/paragraph_tags.h"

namespace {

// Leaves a depth entered by TRtfReader::Enter on every exit path.
template <class F>
struct TScopeExit {
    F Fn;
    ~TScopeExit() { Fn(); }
};
template <class F>
TScopeExit(F) -> TScopeExit<F>;

bool IsLayoutSpace(int b) { return b == ' ' || b == '\r' || b == '\n' || b == '\t'; }

struct TGroupStart {
    std::uint64_t Spaces = 0;  // text, unless the group turns out to be a destination
    bool Starred = false;
};

// What stands between a group's opening brace and its first control word.
// Writers put spaces and line ends there ("{ \fonttbl"), and some a bare '*'
// for the star marker ("{*\generator").
TGroupStart TakeGroupStart(TRtfInput& in) {
    TGroupStart start;
    if (in.Peek() == '*' && in.Peek(1) == '\\' && IsAsciiLetter(in.Peek(2))) {
        in.Skip(1);
        start.Starred = true;
        return start;
    }
    for (int b = in.Peek(); b == ' ' || b == '\r' || b == '\n'; b = in.Peek()) {
        if (b == ' ') ++start.Spaces;
        in.Skip(1);
    }
    if (in.Peek() == '\\' && in.Peek(1) == '*') {
        in.Skip(2);
        start.Starred = true;
    }
    return start;
}

}  // namespace

bool TRtfReader::Enter() {
    if (Depth_ >= kMaxRtfGroupDepth) return false;
    ++Depth_;
    return true;
}

void TRtfReader::PushFormatingStates() {
    RegisterPendingTabs(ParFormat_);
    Stack_.push_back({Char_, ParFormat_, Fallback_, FontCharSet_});
}

void TRtfReader::PopFormatingStates() {
    if (Stack_.empty())
        throw EGeneralError(
            "Trying to pop formating state when FormatingStatesStack is empty - "
            "TDocument.Open.OpenRTF.PopFormatingStates");
    const TRtfSavedState& saved = Stack_.back();
    for (int i = kCharAttributeCount - 1; i >= 0; --i)
        if (saved.Char[i] != Char_[i]) SetChar(i, saved.Char[i]);
    const std::int32_t bullet = ParFormat_[paBullet];
    ParFormat_ = saved.Par;
    ParFormat_[paBullet] = bullet;
    Fallback_ = saved.Fallback;
    FontCharSet_ = saved.FontCharSet;
    Stack_.pop_back();
}

void TRtfReader::ReadGroup() {
    In_.Skip(1);
    if (!Enter()) {
        In_.SkipGroup();
        return;
    }
    TScopeExit leave{[this] { Leave(); }};
    const TGroupStart start = TakeGroupStart(In_);
    if (start.Starred) {
        ReadStarredGroup();
        return;
    }
    if (In_.Peek() == '\\' && IsAsciiLetter(In_.Peek(1))) {
        In_.Skip(1);
        const TControlWordToken token = In_.ParseWord();
        const int destination = DestinationControlWordLookup().IndexOf(token);
        if (destination >= 0) {
            ReadDestination(destination, false);
            return;
        }
        PushFormatingStates();
        AppendSpaces(start.Spaces);
        ApplyTextWord(token);
    } else {
        PushFormatingStates();
        AppendSpaces(start.Spaces);
    }
    ReadGroupContent();
}

void TRtfReader::ReadGroupContent() {
    for (;;) {
        const int b = In_.Peek();
        if (b < 0) break;
        if (b == '}') {
            In_.Skip(1);
            break;
        }
        if (b == '\\') {
            ReadBackslash();
        } else if (b == '{') {
            ReadGroup();
        } else if (b >= 32 && b != 150 && b != 151) {
            ReadTextRun();
        } else {
            In_.Skip(1);
            // Raw dashes stand for the dash characters the model keeps as
            // specials; a raw tab, which several writers put for \tab, is a tab.
            if (b == 150) AppendSpecial(scShortDash);
            if (b == 151) AppendSpecial(scLongDash);
            if (b == '\t') AppendSpecial(scTab);
        }
    }
    // The document ends with the outermost group, before its state is restored.
    if (Depth_ == 1) FinishInput();
    PopFormatingStates();
    ReportProgress();
}

// Groups close thousands of times a second; the progress shown moves once per read window.
void TRtfReader::ReportProgress() {
    if (!Context_.Progress) return;
    const std::uint64_t position = In_.Position();
    if (position - ReportedPosition_ < kProgressStep) return;
    ReportedPosition_ = position;
    Context_.Progress(position);
}

void TRtfReader::ReadBackslash() {
    const int c = In_.Peek(1);
    if (IsAsciiLetter(c)) {
        In_.Skip(1);
        ApplyTextWord(In_.ParseWord());
        return;
    }
    switch (c) {
        case '\'':
            ReadHexRun();
            return;
        case '\r':
        case '\n':
            In_.Skip(1);
            In_.SkipLineEnd();
            EndParagraph();
            return;
        case '-':
            AppendSpecial(scOptionalHyphen);
            break;
        case '_':
            AppendSpecial(scNonbreakingHyphen);
            break;
        case '~':
            AppendSpecial(scNonbreakingSpace);
            break;
        case '\\':
        case '{':
        case '}': {
            const std::uint8_t byte = static_cast<std::uint8_t>(c);
            AppendText(&byte, 1);
            break;
        }
        default:
            break;
    }
    In_.Skip(c < 0 ? 1 : 2);
}

void TRtfReader::ReadStarredGroup() {
    while (IsLayoutSpace(In_.Peek())) In_.Skip(1);
    if (In_.Peek() == '\\' && IsAsciiLetter(In_.Peek(1))) {
        In_.Skip(1);
        const int destination = DestinationControlWordLookup().IndexOf(In_.ParseWord());
        if (destination >= 0) {
            ReadDestination(destination, true);
            return;
        }
    }
    In_.SkipGroup();
}

void TRtfReader::ReadOrdinaryGroup() {
    PushFormatingStates();
    ReadGroupContent();
}

void TRtfReader::SkipDataLossGroup() {
    Doc_.DocState.Include(dsDataLost);
    In_.SkipGroup();
}

void TRtfReader::ReadDestination(int word, bool) {
    switch (word) {
        case dw_fonttbl: return ReadFontTable();
        case dw_colortbl: return ReadColorTable();
        case dw_stylesheet: return ReadStyleSheet();
        case dw_info: return ReadInfo();
        case dw_creatim: return ReadCreationTime();
        case dw_title: case dw_subject: case dw_author: case dw_keywords: case dw_doccomm:
        case dw_operator: case dw_company: case dw_autosavedorigname: case dw_autosavedorigfmt:
        case dw_objclass: case dw_objname:
            return ReadTextProperty(word);
        case dw_pict: return ReadPicture();
        case dw_object: return ReadObject();
        case dw_objdata: return ReadObjectData();
        case dw_result: return ReadResult();
        case dw_field: case dw_fldrslt: case dw_listtext: case dw_pn:
            return ReadOrdinaryGroup();
        case dw_pntext:
            if (ParFormat_[paBullet] == 1) return In_.SkipGroup();
            return ReadOrdinaryGroup();
        case dw_ud: return ReadUnicodeDestination();
        // A nested row's properties close the row; the words themselves are not kept.
        case dw_nesttableprops:
            In_.SkipGroup();
            return EndNestedRow();
        case dw_upr: return ReadUnicodePair();
        case dw_header: case dw_headerl: case dw_headerr: case dw_headerf:
        case dw_footer: case dw_footerl: case dw_footerr: case dw_footerf: case dw_footnote:
            return SkipDataLossGroup();
        default: return In_.SkipGroup();
    }
}

// A group at the read position that is read only when it is a destination;
// with `descend` an ordinary group is searched for destinations as well.
void TRtfReader::ReadNestedDestination(bool descend) {
    In_.Skip(1);
    if (!Enter()) {
        In_.SkipGroup();
        return;
    }
    TScopeExit leave{[this] { Leave(); }};
    if (TakeGroupStart(In_).Starred) {
        ReadStarredGroup();
        return;
    }
    if (In_.Peek() == '\\' && IsAsciiLetter(In_.Peek(1))) {
        In_.Skip(1);
        const int destination = DestinationControlWordLookup().IndexOf(In_.ParseWord());
        if (destination >= 0) {
            ReadDestination(destination, true);
            return;
        }
    }
    if (descend) {
        ReadResult();
    } else {
        In_.SkipGroup();
    }
}

// The Unicode half of a pair: its words apply (adding its \u characters), its
// destinations are read, everything else is skipped.
void TRtfReader::ReadUnicodeDestination() {
    PushFormatingStates();
    In_.WalkGroup([this] { ReadNestedDestination(false); },
                  [this](const TControlWordToken& token) { ApplyTextWord(token); });
    PopFormatingStates();
}

// {\upr{ANSI version}{\*\ud{Unicode version}}}: only the Unicode version is read.
void TRtfReader::ReadUnicodePair() {
    while (IsLayoutSpace(In_.Peek())) In_.Skip(1);
    if (In_.Peek() == '{') {
        In_.Skip(1);
        In_.SkipGroup();
    }
    while (IsLayoutSpace(In_.Peek())) In_.Skip(1);
    if (In_.Peek() == '{') ReadNestedDestination(false);
    In_.SkipGroup();
}

// An object's result: only the picture in it counts, however deep it sits.
void TRtfReader::ReadResult() {
    In_.WalkGroup([this] { ReadNestedDestination(true); }, [](const TControlWordToken&) {});
}
