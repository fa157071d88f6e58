// The font manager's cache of created fonts: layout selects a font at every
// formatting change, so a font once made at a size is kept and found again
// by comparing six numbers.
#include <algorithm>

#include "foundation/ansi_case.h"
#include "model/font_manager.h"
#include "platform/code_pages.h"

namespace {

// Room is made ten at a time, keeping the most recent fonts and the last
// one, which the periodic sort has put there as the least used.
constexpr std::size_t kEvictFirst = 29;
// Indexes 29 to 38 are erased, so kSharedFontCacheSize must be at least 39, or 40 for the last one
// to stay.
constexpr std::size_t kEvictCount = 10;

}  // namespace

// A cached format holds the height in caSize, so height is compared there and the size in format
// is ignored. Attributes outside the list do not matter: text in two languages can share a font.
bool SameFontKey(const TCharFormatingState& cached, const TCharFormatingState& format, int height) {
    for (const int a : {caFont, caSize, caBold, caItalic, caStrike, caUnderline})
        if ((a == caSize ? height : format[a]) != cached[a]) return false;
    return true;
}

// The reference lasts until a later call evicts the font. The printing flag has no effect on a
// font found in the cache.
const TSharedFont& TFontManager::SelectFont(const TCharFormatingState& format, int height, bool printing) {
    // This path leaves UseCount alone, so the count grows when a font is switched to, not with
    // each repeated request.
    if (Current_ && SameFontKey(Current_->Format, format, height)) return *Current_;
    for (const auto& cached : Shared_)
        if (cached.get() != Current_ && SameFontKey(cached->Format, format, height)) {
            Current_ = cached.get();
            ++Current_->UseCount;
            return *Current_;
        }
    // Created before room is made, so a failure leaves the cache as it was.
    auto created = CreateSharedFont(format, height, printing);
    if (Shared_.size() >= kSharedFontCacheSize)
        Shared_.erase(Shared_.begin() + kEvictFirst, Shared_.begin() + kEvictFirst + kEvictCount);
    Shared_.insert(Shared_.begin(), std::move(created));
    // Eviction may have freed the old Current_, so it is set anew before it is read.
    Current_ = Shared_.front().get();
    ++Current_->UseCount;
    return *Current_;
}

std::unique_ptr<TSharedFont> TFontManager::CreateSharedFont(const TCharFormatingState& format, int height,
                                                            bool printing) {
    const TRegisteredFont& registered = GetRegisteredFonts(format[caFont]);
    TFontRequest request;
    request.FaceName = registered.IsFamilyFont ? Families_[static_cast<std::size_t>(registered.FamilyIndex)].Name
                                               : TranslatedFace(registered.Name);
    request.Height = height;
    // 400 for normal, 700 for bold.
    request.Weight = 400 + 300 * (format[caBold] != 0);
    request.Italic = format[caItalic] != 0;
    request.Underline = format[caUnderline] != 0;
    request.StrikeOut = format[caStrike] != 0;
    request.CharSet = registered.ActualCharSet;
    request.PitchAndFamily = registered.PitchAndFamily;
    const std::string requested = request.FaceName;
    request.FaceName = DecodeToUtf8(requested, kDefaultCharSet);

    auto shared = std::make_unique<TSharedFont>();
    shared->Font = Service_.CreateFont(request);
    std::string used = EncodeFromUtf8(shared->Font->FaceName(), kDefaultCharSet);
    const bool anySet = request.CharSet == kAnsiCharSet || request.CharSet == kDefaultCharSet;
    // A specific character set can make the system choose another face; asked again with the
    // default set, whatever it gives is kept.
    if (!SameTextAnsi(used, requested) && !anySet) {
        request.CharSet = kDefaultCharSet;
        shared->Font = Service_.CreateFont(request);
        used = EncodeFromUtf8(shared->Font->FaceName(), kDefaultCharSet);
    }
    if (!printing && !SameTextAnsi(used, requested)) RecordSubstitution(requested, used);

    shared->Format = format;
    shared->Format[caSize] = height;
    shared->Metrics = shared->Font->Metrics();
    shared->Ascent = shared->Metrics.Ascent;
    // A descent of 3 and an external leading of 1 give 4, so the gap between lines counts as part
    // of the descent.
    shared->Descent = shared->Metrics.Descent + shared->Metrics.ExternalLeading;
    shared->Widths = shared->Font->Widths();
    return shared;
}

std::string TFontManager::TranslatedFace(const std::string& name) const {
    // The two lists run in parallel, and the result is not looked up again: with A to B and B to C
    // recorded, A gives B.
    for (std::size_t i = 0; i < SubstitutedNames_.size(); ++i)
        if (SameTextAnsi(SubstitutedNames_[i], name)) return SubstituteFaces_[i];
    return name;
}

void TFontManager::RecordSubstitution(const std::string& requested, const std::string& used) {
    for (const std::string& name : SubstitutedNames_)
        if (SameTextAnsi(name, requested)) return;
    SubstitutedNames_.push_back(requested);
    SubstituteFaces_.push_back(used);
}

void TFontManager::SortCacheByUse() {
    // Moves owning pointers, not fonts, so Current_ and returned references stay valid; equal
    // counts keep their order.
    std::stable_sort(Shared_.begin(), Shared_.end(),
                     [](const auto& a, const auto& b) { return a->UseCount > b->UseCount; });
}
