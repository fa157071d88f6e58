/*
 * Sorts a range of paragraphs in place and keeps the exchanges as a step that can be undone.
 * SortParagraphs runs the step's first Redo itself, which sorts through SortOnce, and hands the
 * step over only if something moved. ComparePlainTexts gives the order, using ICU collation with
 * the bytes as tie-break.
 */
#include "editing/sort_pars_operation.h"

#include <unicode/ucnv.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <memory>

#include "editing/operation.h"
#include "foundation/quick_sort.h"
#include "model/document.h"

namespace {

struct TCollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};
struct TConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

std::u16string ToUtf16(UConverter* converter, const std::string& text) {
    // A Windows-1252 byte becomes one UTF-16 unit, so this leaves room to spare for the text and a
    // terminating zero.
    std::u16string wide(text.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(converter, reinterpret_cast<UChar*>(wide.data()), static_cast<int32_t>(wide.size()),
                                    text.data(), static_cast<int32_t>(text.size()), &status);
    // A failed conversion gives an empty text.
    wide.resize(U_SUCCESS(status) ? static_cast<std::size_t>(n) : 0);
    return wide;
}

std::string SortText(const TParagraph& paragraph) {
    const TFlexibleString& plain = paragraph.PlainText();
    // The paragraph end mark is the same for every paragraph and sorts nothing.
    const std::int32_t length = std::max(0, plain.Length() - 1);
    return std::string(reinterpret_cast<const char*>(plain.Data()), static_cast<std::size_t>(length));
}

}  // namespace

int ComparePlainTexts(const std::string& a, const std::string& b) {
    // The collator and the converter are opened at the first call and kept for later ones; the
    // null name asks ICU for its default locale.
    static const auto collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<UCollator, TCollatorCloser>(ucol_open(nullptr, &status));
    }();
    static const auto converter = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<UConverter, TConverterCloser>(ucnv_open("windows-1252", &status));
    }();
    if (collator && converter) {
        const std::u16string wa = ToUtf16(converter.get(), a), wb = ToUtf16(converter.get(), b);
        const UCollationResult r =
            ucol_strcoll(collator.get(), reinterpret_cast<const UChar*>(wa.data()), static_cast<int32_t>(wa.size()),
                         reinterpret_cast<const UChar*>(wb.data()), static_cast<int32_t>(wb.size()));
        if (r != UCOL_EQUAL) return r == UCOL_LESS ? -1 : 1;
    }
    // Reached when the collation finds the texts equal, or when ICU gave no collator or converter.
    // The result is 0 only for identical bytes.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::int64_t TSortParsOperation::GetSize() const {
    // A recorded exchange is two 32-bit indexes, hence 8 bytes: 100 exchanges add 800.
    return static_cast<std::int64_t>(sizeof(*this) + sizeof(Swaps_)) + 8 * static_cast<std::int64_t>(Swaps_.size());
}

void TSortParsOperation::SortOnce() {
    TDocument& doc = Context_.Doc;
    // The sign turns the tie-break round as well, so descending is the exact reverse order.
    const int sign = Descending_ ? -1 : 1;
    Sort(
        First_, Last_,
        [&](std::int32_t i, std::int32_t j) {
            return sign * ComparePlainTexts(SortText(doc.GetParagraphs(i)), SortText(doc.GetParagraphs(j)));
        },
        [&](std::int32_t i, std::int32_t j) {
            doc.SwapParagraphs(i, j);
            Swaps_.emplace_back(i, j);
            // The first exchange has to replace kNone, which is a marker and must not enter the
            // minimum.
            FirstSwapped_ = FirstSwapped_ == kNone ? std::min(i, j) : std::min({FirstSwapped_, i, j});
        });
}

void TSortParsOperation::Redo(TChangeSummary& summary) {
    summary = TChangeSummary{};
    if (!Executed_) {
        SortOnce();
        Executed_ = true;
    } else {
        for (const auto& [i, j] : Swaps_) Context_.Doc.SwapParagraphs(i, j);
    }
    // An exchange undoes itself, so running the list backwards restores the old order: (1,2),
    // (2,3) is undone by (2,3), (1,2). Turning the list round after each run readies it for the
    // opposite direction, which requires undo and redo to alternate.
    std::reverse(Swaps_.begin(), Swaps_.end());
    summary.WholeDocument = FirstSwapped_ != kNone;
    // Swapped paragraphs are laid out afresh: a deferred re-layout queued for
    // one index would otherwise reach whichever paragraph moved there.
    if (FirstSwapped_ != kNone) Context_.Applier.ParagraphsChanged(FirstSwapped_, Last_, summary);
}

bool SortParagraphs(TOperation* operation, TEditContext& context, std::int32_t first, std::int32_t last,
                    bool descending, TChangeSummary& summary) {
    auto step = std::make_unique<TSortParsOperation>(context, first, last, descending);
    // Redo clears the summary it is given, so the step reports into one of its own; passing
    // `summary` would lose what earlier steps had reported.
    TChangeSummary one;
    step->Redo(one);
    if (step->FirstSwapped() == kNone) return false;
    MergeSummary(summary, one);
    // Without an operation the step is dropped here and the sorted order stays.
    if (operation != nullptr) operation->AddSubOperation(std::move(step));
    return true;
}
