#pragma once
// "Default Language Coding": whether typed text takes the language of the
// keyboard layout (0) or always one chosen language.
#include <QDialog>
#include <cstdint>

class QComboBox;
class QRadioButton;
class TLanguageManager;

class TDefLangForm : public QDialog {
public:
    TDefLangForm(const TLanguageManager& languages, std::int32_t value, QWidget* parent);

    std::int32_t Value() const { return Value_; }
    QRadioButton& LayoutRadioBtn() const { return *LayoutRadio_; }
    QRadioButton& LangRadioBtn() const { return *LangRadio_; }
    QComboBox& LangComboBox() const { return *Combo_; }

private:
    void SelectLanguage(std::int32_t language);
    std::int32_t ComboLanguage() const;
    void SetValue(std::int32_t value);

    std::int32_t Value_;
    QRadioButton* LayoutRadio_;
    QRadioButton* LangRadio_;
    QComboBox* Combo_;
};
