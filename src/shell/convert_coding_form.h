#pragma once
// "Convert Text...": the selection's bytes from one coding into another, and
// optionally through a second pair, shown on the text while the user chooses
// (the preview) and kept as one undoable operation on OK.
#include <QDialog>
#include <optional>

#include "codings/coding_conversion.h"

class QCheckBox;
class QLabel;
class QListWidget;
class TCodingManager;
class TOperationManager;

class TConvertCodingForm : public QDialog {
public:
    TConvertCodingForm(const TCodingManager& codings, TOperationManager& history, const TCodingConversion& proposal,
                       bool& preview, QWidget* parent);

    // The conversion applied when the dialog closed with OK.
    void done(int result) override;

private:
    QListWidget* AddList(const QString& label, int row, int column);
    void ListClicked(QListWidget* clicked);
    void ReadState();
    void ShowState();
    void Apply();
    void Revert();

    const TCodingManager& Codings_;
    TOperationManager& History_;
    bool& Preview_;
    TCodingConversion Current_;
    std::optional<TCodingConversion> Applied_;
    QListWidget* Source1_;
    QListWidget* Destination1_;
    QListWidget* Source2_;
    QListWidget* Destination2_;
    QLabel* SecondLabels_[2];
    QCheckBox* Complex_;
    QCheckBox* PreviewBox_;
};
