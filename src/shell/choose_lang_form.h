#pragma once
// The language list from which the user picks a language coding, for the
// language of a selection and for the character set of its fonts.
#include <QDialog>
#include <cstdint>

class QListWidget;
class TLanguageManager;

// Bits of ChooseLanguage's flags.
inline constexpr int kChooseLangOfferNone = 1;
inline constexpr int kChooseLangConfirmUnchanged = 2;

class TChooseLangForm : public QDialog {
public:
    // An undefined `language` selects no entry; one the list lacks gets an entry of its own.
    TChooseLangForm(const TLanguageManager& languages, std::int32_t language, int flags, const QString& caption,
                    QWidget* parent);

    // The selected entry's language; undefined when none is selected.
    std::int32_t Chosen() const;
    QListWidget& LanguageListBox() const { return *List_; }

private:
    void AddEntry(const QString& name, std::int32_t language);

    QListWidget* List_;
};

// True when the user pressed OK on a language other than `language`, or on any with
// kChooseLangConfirmUnchanged; `language` then holds the choice.
bool ChooseLanguage(std::int32_t& language, int flags, const QString& caption, QWidget* parent);
