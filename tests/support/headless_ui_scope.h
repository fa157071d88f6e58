#pragma once
// Installs a headless user interface for as long as it lives, so a fixture
// can read back what was asked.
#include <memory>

#include "foundation/user_interface.h"

class THeadlessUiScope {
public:
    THeadlessUiScope() {
        auto ui = std::make_unique<THeadlessUserInterface>();
        Ui_ = ui.get();
        InstallUserInterface(std::move(ui));
    }
    ~THeadlessUiScope() { InstallUserInterface(nullptr); }
    THeadlessUiScope(const THeadlessUiScope&) = delete;
    THeadlessUiScope& operator=(const THeadlessUiScope&) = delete;

    THeadlessUserInterface* operator->() const { return Ui_; }

private:
    THeadlessUserInterface* Ui_ = nullptr;
};
