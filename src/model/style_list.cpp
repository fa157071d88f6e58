/*
 * Keeps styles in a vector where a style's position is its identity: BaseStyle, NextStyle and the
 * paStyle attribute are such positions. Add stamps the position on a style, and Delete rewrites
 * the references to it before closing the gap. Code that changes the order here must keep these
 * three in step.
 */
#include "model/style_list.h"

#include <algorithm>

#include "foundation/ansi_case.h"
#include "foundation/errors.h"

TStyle& TStyleList::GetStyles(std::int32_t i) {
    CheckIndex(i, Count(), "Style", "TStyleList", "GetStyles");
    return *Styles_[static_cast<std::size_t>(i)];
}

const TStyle& TStyleList::GetStyles(std::int32_t i) const {
    CheckIndex(i, Count(), "Style", "TStyleList", "GetStyles");
    return *Styles_[static_cast<std::size_t>(i)];
}

// Count() is read before the push, so it is the index the style is about to get. The style must
// not be null; an owner or index it had before is overwritten.
TStyle& TStyleList::Add(std::unique_ptr<TStyle> style) {
    style->Owner = this;
    style->ParFormat[paStyle] = Count();
    Styles_.push_back(std::move(style));
    return *Styles_.back();
}

void TStyleList::Assign(const TStyleList& other) {
    // Without this, clear() would destroy the styles about to be copied.
    if (&other == this) return;
    Styles_.clear();
    for (const auto& style : other.Styles_) {
        auto copy = std::make_unique<TStyle>(this);
        // Base and next indexes are copied as they are and stay right because the order is the
        // same.
        copy->Assign(*style);
        Add(std::move(copy));
    }
}

void TStyleList::Delete(std::int32_t index) {
    CheckIndex(index, Count(), "Style", "TStyleList", "Delete");
    // A reference of -1 passes through unchanged. With index 1 deleted, 3 becomes 2 and 0 stays 0.
    auto shifted = [index](std::int32_t i) { return i > index ? i - 1 : i; };
    const std::int32_t deletedBase = Styles_[static_cast<std::size_t>(index)]->BaseStyle;
    // The children's new base moves down with the rest when it lies above the deleted style.
    const std::int32_t inheritedBase = deletedBase == index ? -1 : shifted(deletedBase);
    for (std::int32_t j = 0; j < Count(); ++j) {
        if (j == index) continue;
        TStyle& s = *Styles_[static_cast<std::size_t>(j)];
        s.BaseStyle = s.BaseStyle == index ? inheritedBase : shifted(s.BaseStyle);
        // Styles followed by the deleted one go on with style 0, or with themselves when 0 is
        // deleted: style 2 then gets 1, its index after the erase.
        if (s.NextStyle == index)
            s.NextStyle = index == 0 ? shifted(j) : 0;
        else
            s.NextStyle = shifted(s.NextStyle);
    }
    // Erased after the loop, which compares with the old indexes.
    Styles_.erase(Styles_.begin() + index);
    RenumberStyles();
}

void TStyleList::RenumberStyles() {
    for (std::int32_t i = 0; i < Count(); ++i) Styles_[static_cast<std::size_t>(i)]->ParFormat[paStyle] = i;
}

std::int32_t TStyleList::IndexOfHotKey(std::uint16_t hotKey) const {
    for (std::int32_t i = Count() - 1; i >= 0; --i)
        if (Styles_[static_cast<std::size_t>(i)]->HotKey == hotKey) return i;
    return -1;
}

std::int32_t TStyleList::IndexOfInternalName(const std::string& name) const {
    for (std::int32_t i = Count() - 1; i >= 0; --i)
        if (SameTextAnsi(Styles_[static_cast<std::size_t>(i)]->InternalName, name)) return i;
    return -1;
}

std::int32_t TStyleList::IndexOfName(const std::string& name) const {
    for (std::int32_t i = Count() - 1; i >= 0; --i)
        if (SameTextAnsi(Styles_[static_cast<std::size_t>(i)]->Name, name)) return i;
    return -1;
}

namespace {

// Bases read from a file may run in a circle; a style already listed, or the
// one asked about, is not descended into again.
void CollectDerived(const TStyleList& styles, std::int32_t root, std::int32_t parent,
                    std::vector<std::int32_t>& list, bool recursive) {
    for (std::int32_t i = 0; i < styles.Count(); ++i) {
        if (i == root || styles.GetStyles(i).BaseStyle != parent) continue;
        if (std::find(list.begin(), list.end(), i) != list.end()) continue;
        // Listed before descending, so that a circle of bases meets this entry and ends.
        list.push_back(i);
        if (recursive) CollectDerived(styles, root, i, list, true);
    }
}

}  // namespace

// The list doubles as the record of visited styles: indexes the caller left in it are neither
// added again nor descended into.
void TStyleList::Derived(std::int32_t index, std::vector<std::int32_t>& list, bool recursive) const {
    CollectDerived(*this, index, index, list, recursive);
}

std::vector<std::pair<std::string, std::int32_t>> TStyleList::GetNames() const {
    std::vector<std::pair<std::string, std::int32_t>> names;
    for (std::int32_t i = 0; i < Count(); ++i) names.emplace_back(Styles_[static_cast<std::size_t>(i)]->Name, i);
    return names;
}
