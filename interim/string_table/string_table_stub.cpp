// Interim stand-in; the real module replaces it.
#include "foundation/string_table.h"

#include <map>

#include "foundation/errors.h"

namespace {
const std::map<int, std::string> kTexts = {
    {100, "Solvanta 1.0"},
    {200, "Out Of Memory"},
    {430, "Exception:||%s"},
    {3520, "Solvanta Document"},
    {3521, "Solvanta Encrypted Document"},
    {3522, "Solvanta Toolbar Image Set"},
    {3523, "Solvanta Toolbar Settings"},
    {3524, "Solvanta Custom Codings"},
    {3525, "Solvanta Spellcheck System"},
};
std::unique_ptr<TAnsiStrResManager> gManager;
}  // namespace

// The table names are ignored; lookups read kTexts whichever names are given.
TAnsiStrResManager::TAnsiStrResManager(const std::vector<std::string>&) {}

std::string TAnsiStrResManager::GetResStringByID(int id) const {
    auto it = kTexts.find(id);
    // An unknown ID throws instead of giving an empty text, so FmtStr fails before it formats a
    // value.
    if (it == kTexts.end())
        throw EGeneralError("Resource string with ID = " + std::to_string(id) +
                            " absents in ANSI string tables - TAnsiStrResManager.GetResStringByID");
    return it->second;
}

// Takes ownership of the new manager and destroys the one held before.
void InstallStringTable(std::unique_ptr<TAnsiStrResManager> manager) { gManager = std::move(manager); }
void ReleaseStringTable() { gManager.reset(); }

std::string GetStr(int id) {
    // A lookup with no manager installed makes one itself, so GetStr also works before
    // InstallStringTable and after ReleaseStringTable.
    if (!gManager) gManager = std::make_unique<TAnsiStrResManager>(std::vector<std::string>{"StrMsg"});
    return gManager->GetResStringByID(id);
}
