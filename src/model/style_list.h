#pragma once
// A document's styles, indexed as the paragraphs' style attribute names them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/style.h"

class TDocument;
class TTabManager;

struct TImportStylesInfo {
    const TStyleList* Source = nullptr;
    std::int32_t ReplaceMode = 0;  // 1: styles already present may be replaced
    std::vector<std::int32_t> ToImport;  // source indexes
    std::vector<std::int32_t> Added;     // destination indexes appended
    std::vector<std::int32_t> Replaced;  // destination indexes overwritten
};

class TStyleList {
public:
    TStyleList(TDocument* doc, TTabManager* tabManager) : Doc_(doc), TabManager_(tabManager) {}
    TStyleList(const TStyleList&) = delete;
    TStyleList& operator=(const TStyleList&) = delete;

    TDocument* Doc() const { return Doc_; }
    TTabManager* TabManager() const { return TabManager_; }

    std::int32_t Count() const { return static_cast<std::int32_t>(Styles_.size()); }
    TStyle& GetStyles(std::int32_t i);
    const TStyle& GetStyles(std::int32_t i) const;

    // Takes the style over, gives it its index and returns it.
    TStyle& Add(std::unique_ptr<TStyle> style);
    // Replaces every style by a copy of `other`'s.
    void Assign(const TStyleList& other);
    // Removes style `index`, rebasing its children onto its base and renumbering
    // the base, next and own indexes of the others. Paragraphs are not touched:
    // whoever deletes a style restyles the document's paragraphs.
    void Delete(std::int32_t index);

    // The last style with that hot key, or -1; hot key 0 is never in use.
    std::int32_t IndexOfHotKey(std::uint16_t hotKey) const;
    bool HotKeyUsed(std::uint16_t hotKey) const { return hotKey != 0 && IndexOfHotKey(hotKey) >= 0; }
    // The last style with that name, compared without regard to case; -1 if none.
    std::int32_t IndexOfInternalName(const std::string& name) const;
    std::int32_t IndexOfName(const std::string& name) const;
    // Appends the indexes of the styles based on `index`, and with `recursive` theirs too.
    void Derived(std::int32_t index, std::vector<std::int32_t>& list, bool recursive) const;
    // Every Name with its index, in list order.
    std::vector<std::pair<std::string, std::int32_t>> GetNames() const;
    // For the undo history's size accounting.
    std::size_t MemorySize() const { return Styles_.size() * sizeof(TStyle) + sizeof(TStyleList); }

    // Copies the styles `info.ToImport` of `info.Source` into this list, with
    // their bases and next styles; with ReplaceMode 1 styles of the same name
    // are replaced, after asking the user when `prompt` is set. False when the
    // user cancelled; the list is then unchanged, as it is when an error is raised.
    bool Import(TImportStylesInfo& info, bool prompt);

private:
    void RenumberStyles();

    TDocument* Doc_;
    TTabManager* TabManager_;
    std::vector<std::unique_ptr<TStyle>> Styles_;
};
