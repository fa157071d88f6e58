#pragma once
// The user options the document model reads. The options holder of the shell
// implements this interface; until it is installed the defaults below hold.
#include <cstdint>
#include <string>
#include <utility>

inline constexpr const char* kOptionNewDocIndex = "NewDoc_Index";  // section "General"
inline constexpr std::int32_t kNewDocIndexMin = 1;
inline constexpr std::int32_t kNewDocIndexDefault = 1;
inline constexpr std::int32_t kNewDocIndexMax = 99;
inline constexpr const char* kOptionUseDocFolder = "UseDocFolder";  // section "LoadSave"
inline constexpr bool kUseDocFolderDefault = false;
inline constexpr const char* kOptionDocFolder = "DocFolder";        // section "LoadSave"

class TModelOptions {
public:
    virtual ~TModelOptions() = default;
    // Counter of new-document names, 1..99.
    virtual std::int32_t NewDocIndex() const = 0;
    virtual void SetNewDocIndex(std::int32_t index) = 0;
    virtual bool UseDocFolder() const = 0;
    // The default document folder, with a trailing '/'.
    virtual std::string DocFolder() const = 0;
    // "Treat Email Addresses And URLs As Words": word boundaries take an address whole.
    virtual bool AddressesAsWords() const { return false; }
};

// The options as they stand before any are loaded.
class TDefaultModelOptions : public TModelOptions {
public:
    std::int32_t NewDocIndex() const override { return NewDocIndex_; }
    void SetNewDocIndex(std::int32_t index) override { NewDocIndex_ = index; }
    bool UseDocFolder() const override { return UseDocFolder_; }
    std::string DocFolder() const override;

    void SetUseDocFolder(bool use) { UseDocFolder_ = use; }
    void SetDocFolder(std::string folder) { DocFolder_ = std::move(folder); }
    bool AddressesAsWords() const override { return AddressesAsWords_; }
    void SetAddressesAsWords(bool on) { AddressesAsWords_ = on; }

private:
    std::int32_t NewDocIndex_ = kNewDocIndexDefault;
    bool UseDocFolder_ = kUseDocFolderDefault;
    std::string DocFolder_;  // empty: the user's documents folder
    bool AddressesAsWords_ = false;
};

// The installed options; a TDefaultModelOptions when none is installed.
TModelOptions& ModelOptions();
// Installs `options` (not owned; nullptr returns to the defaults).
void SetModelOptions(TModelOptions* options);
