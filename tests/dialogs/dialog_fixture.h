#pragma once
// Dialogs built offscreen, never shown: a test sets their controls as a user
// would and confirms them; messages go to a headless user interface.
#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

#include "model/measurements.h"
#include "platform/qt/up_down_edit.h"
#include "support/headless_ui_scope.h"
#include "support/qt_application.h"

class DialogTest : public ::testing::Test {
public:
    // The application, lengths in inches and a headless user interface, for as long as it lives.
    class Environment {
    public:
        Environment() {
            EnsureApplication();
            SavedUnit_ = MeasurementsManager().Unit();
            MeasurementsManager().SetUnit(TMeasureUnit::Inches);
        }
        ~Environment() { MeasurementsManager().SetUnit(SavedUnit_); }
        THeadlessUiScope Ui;

    private:
        TMeasureUnit SavedUnit_;
    };

    // Typing replaces the field's text, as a user selecting it all and typing would.
    static void Type(TValidationEdit& edit, const QString& text) {
        edit.setFocus();
        edit.selectAll();
        edit.insert(text);
    }
    // A list choice as the user makes it: the signal the dialog listens to.
    static void Choose(QComboBox& list, int index) {
        list.setCurrentIndex(index);
        emit list.activated(index);
    }

protected:
    Environment Env;
    THeadlessUiScope& Ui = Env.Ui;
};
