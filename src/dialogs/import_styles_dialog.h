#pragma once
// "Import Styles": the documents styles may come from, and which of their styles to take.
#include <QDialog>
#include <string>
#include <vector>

#include "dialogs/record_dialog.h"
#include "model/style_list.h"

class QListWidget;

struct TStyleSource {
    std::string Label;  // "Document report.rtf"
    const TStyleList* Styles = nullptr;
};

class TImportStylesDialog : public TRecordDialog {
public:
    TImportStylesDialog(std::vector<TStyleSource> sources, QWidget* parent = nullptr);

    // The source list and the chosen source indexes, for TStyleList::Import.
    TImportStylesInfo Info() const;
    QListWidget& SourceList() const { return *Sources_; }
    QListWidget& StyleList() const { return *Styles_; }
    // "Import": false, after saying so, when no style is chosen.
    bool ImportChosen();

protected:
    void ShowFields() override {}
    void ReadFields() override {}

private:
    void ShowSource();
    const TStyleList* CurrentSource() const;

    std::vector<TStyleSource> SourceData_;
    QListWidget* Sources_ = nullptr;
    QListWidget* Styles_ = nullptr;
};
