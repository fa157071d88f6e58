#pragma once
// The sections of the stored options, each written once for both directions:
// a load reads every value (clamped, defaulted), a save writes it back.
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/settings_storage.h"

class TOptionsHolder;
struct TOptions;

inline constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

class TOptionTransfer {
public:
    TOptionTransfer(TSettingsStorage& storage, bool saving) : Storage(storage), Saving(saving) {}

    void Section(const std::string& name);
    void Bool(const char* name, bool& value, bool defaultValue);
    void Int(const char* name, std::int32_t& value, std::int32_t min, std::int32_t defaultValue, std::int32_t max);
    void Byte(const char* name, std::uint8_t& value, std::int32_t min, std::int32_t defaultValue, std::int32_t max);
    void String(const char* name, std::string& value, const std::string& defaultValue);

    TSettingsStorage& Storage;
    const bool Saving;
};

// The sections that hold the TOptions record.
void TransferInternal(TOptionTransfer& t, TOptions& options, std::int32_t formatCount);
void TransferNewDocParams(TOptionTransfer& t, TOptions& options);
void TransferGeneral(TOptionTransfer& t, TOptions& options);
void TransferEdit(TOptionTransfer& t, TOptions& options);
void TransferLoadSave(TOptionTransfer& t, TOptions& options, const std::string& startFolder,
                      const std::string& documentsFolder);
void TransferCalculator(TOptionTransfer& t, TOptions& options);
void TransferPageNum(TOptionTransfer& t, TOptions& options);
// The sections beside the record: preview defaults, view sets, the main window, find histories.
void TransferPreview(TOptionTransfer& t, TOptionsHolder& holder);
void TransferView(TOptionTransfer& t, TOptionsHolder& holder);
void TransferMainWindow(TOptionTransfer& t, TOptionsHolder& holder);
void TransferFindReplace(TOptionTransfer& t, TOptionsHolder& holder);

// A folder as this program keeps it: its case, '/' separators, one trailing '/'.
std::string FolderWithSlash(std::string folder);
