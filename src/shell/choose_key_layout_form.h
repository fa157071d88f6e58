#pragma once
// "Convert Between Keyboard Layouts": the layout the text was wrongly typed
// with and the one it was meant for.
#include <QDialog>

#include "shell/layout_conversion.h"

class QListWidget;

class TChooseKeyLayoutForm : public QDialog {
public:
    TChooseKeyLayoutForm(const TLayoutManager& layouts, TLayoutPair pair, QWidget* parent);

    TLayoutPair Pair() const;
    QListWidget& SourceLayoutListBox() const { return *Source_; }
    QListWidget& DestinationLayoutListBox() const { return *Destination_; }

private:
    QListWidget* AddList(const TLayoutManager& layouts, int label, const char* name);
    void Chosen(QListWidget* list);

    QListWidget* Source_;
    QListWidget* Destination_;
};

// True when the user confirmed; `pair` then holds the chosen layouts.
bool ChooseKeyLayouts(const TLayoutManager& layouts, TLayoutPair& pair, QWidget* parent);
