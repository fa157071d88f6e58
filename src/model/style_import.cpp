// Importing styles from another list: each style comes with its base and next
// styles, so that the copies refer to styles of their new list.
#include <algorithm>

#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/style_list.h"
#include "model/style_manager.h"
#include "model/tab_manager.h"

namespace {

// Raised inside the import when the user cancels; it never leaves Import.
struct TImportCancelled {};

class TStyleImporter {
public:
    TStyleImporter(TStyleList& work, TImportStylesInfo& info, TTabManager* destinationTabs, bool prompt)
        : Work_(work), Info_(info), DestinationTabs_(destinationTabs), Prompt_(prompt) {}

    // The destination index of source style `s`.
    std::int32_t ImportStyle(std::int32_t s);

private:
    std::int32_t Append(const TStyle& source);
    void ReplaceAt(std::int32_t d, const TStyle& source);
    bool ConfirmReplace(const TStyle& replaced);
    void ImportReferences(TStyle& copy, const TStyle& source);
    void RemapTabTable(TStyle& copy) const;
    bool IsDone(std::int32_t d) const { return std::find(Done_.begin(), Done_.end(), d) != Done_.end(); }

    TStyleList& Work_;
    TImportStylesInfo& Info_;
    TTabManager* DestinationTabs_;
    bool Prompt_;
    bool NoToAll_ = false;
    std::vector<std::int32_t> Done_;
};

std::int32_t TStyleImporter::ImportStyle(std::int32_t s) {
    const TStyle& source = Info_.Source->GetStyles(s);
    const std::int32_t d = Work_.IndexOfInternalName(source.InternalName);
    if (d < 0) return Append(source);
    if (!IsDone(d) && Info_.ReplaceMode == 1 && !NoToAll_) {
        Done_.push_back(d);
        if (ConfirmReplace(Work_.GetStyles(d))) ReplaceAt(d, source);
    }
    return d;
}

std::int32_t TStyleImporter::Append(const TStyle& source) {
    auto copy = std::make_unique<TStyle>();
    copy->Assign(source);
    TStyle& added = Work_.Add(std::move(copy));
    const std::int32_t d = added.ParFormat[paStyle];
    RemapTabTable(added);
    Done_.push_back(d);
    Info_.Added.push_back(d);
    ImportReferences(added, source);
    return d;
}

void TStyleImporter::ReplaceAt(std::int32_t d, const TStyle& source) {
    TStyle& replaced = Work_.GetStyles(d);
    replaced.Assign(source);
    replaced.ParFormat[paStyle] = d;
    RemapTabTable(replaced);
    Info_.Replaced.push_back(d);
    ImportReferences(replaced, source);
}

bool TStyleImporter::ConfirmReplace(const TStyle& replaced) {
    if (!Prompt_) return true;
    const int answer = ShowMessageBox(FmtStr(2200, replaced.Name), TMessageKind::Confirmation,
                                      Buttons({TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel,
                                               TMsgButton::NoToAll, TMsgButton::YesToAll}));
    switch (answer) {
        case kMrYes: return true;
        case kMrYesToAll: Prompt_ = false; return true;
        case kMrNoToAll: NoToAll_ = true; return false;
        case kMrNo: return false;
        default: throw TImportCancelled{};  // Cancel, or the box closed otherwise
    }
}

// The list holds its styles by pointer, so `copy` stays valid while the recursion appends.
void TStyleImporter::ImportReferences(TStyle& copy, const TStyle& source) {
    if (source.BaseStyle != -1) copy.BaseStyle = ImportStyle(source.BaseStyle);
    // A style without a next style (the headings) keeps none rather than failing the import.
    if (source.NextStyle != -1) copy.NextStyle = ImportStyle(source.NextStyle);
}

void TStyleImporter::RemapTabTable(TStyle& copy) const {
    std::int32_t& table = copy.ParFormat[paTabTable];
    if (!IsDefinedAttribute(table) || table == -1) return;
    const TTabManager* sourceTabs = Info_.Source->TabManager();
    // Without both tab managers the table cannot be carried over, and an index
    // into the wrong manager would be worse than none.
    table = sourceTabs != nullptr && DestinationTabs_ != nullptr
                ? DestinationTabs_->FindOrAdd(sourceTabs->GetTabTables(table))
                : -1;
}

}  // namespace

bool TStyleList::Import(TImportStylesInfo& info, bool prompt) {
    info.Added.clear();
    info.Replaced.clear();
    if (info.Source == nullptr) throw EGeneralError("No source style list - TStyleList.Import");
    TStyleList work(Doc_, TabManager_);
    work.Assign(*this);
    TStyleImporter importer(work, info, TabManager_, prompt);
    auto abandon = [&] {
        info.Added.clear();
        info.Replaced.clear();
        StyleManager().MatchPredefined(*this);
    };
    try {
        for (const std::int32_t s : info.ToImport) importer.ImportStyle(s);
    } catch (const TImportCancelled&) {
        abandon();
        return false;
    } catch (...) {
        abandon();
        throw;
    }
    // Existing styles are assigned rather than swapped, so that they keep their EditTag.
    for (std::int32_t i = 0; i < work.Count(); ++i) {
        if (i < Count()) {
            GetStyles(i).Assign(work.GetStyles(i));
        } else {
            auto added = std::make_unique<TStyle>();
            added->Assign(work.GetStyles(i));
            Add(std::move(added));
        }
    }
    StyleManager().MatchPredefined(*this);
    return true;
}
