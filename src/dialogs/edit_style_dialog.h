#pragma once
// "Edit Style": one style's name, base, next style, hot key and formats. The
// formats are edited in the format dialogs in style mode, where anything may stay undefined.
#include <QLineEdit>

#include "dialogs/record_dialog.h"
#include "model/style.h"

class QComboBox;
class QLabel;
class TStyleList;

// Takes a chord with at least one modifier as the style's hot key; Backspace clears it.
class THotKeyEdit : public QLineEdit {
public:
    explicit THotKeyEdit(QWidget* parent);
    std::uint16_t HotKey() const { return HotKey_; }
    void SetHotKey(std::uint16_t hotKey);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::uint16_t HotKey_ = 0;
};

class TEditStyleDialog : public TRecordDialog {
public:
    TEditStyleDialog(const TStyleList& list, std::int32_t index, bool allowRenamingPredefined, QWidget* parent = nullptr);

    const TStyle& Style() const { return Style_; }
    QLineEdit& NameEdit() const { return *Name_; }
    QComboBox& BaseList() const { return *Base_; }
    THotKeyEdit& HotKeyEdit() const { return *HotKey_; }
    // Chooses a base by its index in the list; a derivative of this style is refused.
    void ChooseBase(std::int32_t base);

protected:
    void ShowFields() override {}
    void ReadFields() override {}
    bool Accept() override;

private:
    void FillLists();
    void ShowDescription();
    void EditFont();
    void EditParagraph();
    void EditTabs();

    const TStyleList& List_;
    std::int32_t Index_;
    TStyle Style_;
    QLineEdit* Name_ = nullptr;
    QComboBox* Base_ = nullptr;
    QComboBox* Next_ = nullptr;
    THotKeyEdit* HotKey_ = nullptr;
    QLabel* Description_ = nullptr;
};
