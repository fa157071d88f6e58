#pragma once
// Installs a headless user interface for one test, to script its answers and
// read back what was asked.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/user_interface.h"

class ScriptedUi : public ::testing::Test {
protected:
    void SetUp() override {
        auto ui = std::make_unique<THeadlessUserInterface>();
        headless = ui.get();
        InstallUserInterface(std::move(ui));
    }
    void TearDown() override { InstallUserInterface(nullptr); }
    THeadlessUserInterface* headless = nullptr;
};
