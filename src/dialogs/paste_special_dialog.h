#pragma once
// "Paste Special": which of the clipboard's formats to paste. The list follows
// the clipboard while the dialog is open.
#include <functional>
#include <vector>

#include "dialogs/record_dialog.h"
#include "tools/clipboard_formats.h"

class QListWidget;

class TPasteSpecialDialog : public TRecordDialog {
public:
    // `offered` answers which of the five formats the clipboard holds now.
    TPasteSpecialDialog(std::function<std::vector<TClipboardFormat>()> offered, TClipboardFormat last,
                        QWidget* parent = nullptr);

    TClipboardFormat Format() const;
    QListWidget& FormatList() const { return *List_; }
    // The clipboard changed: the list is built anew, keeping the choice where it can.
    void Rebuild();

protected:
    void ShowFields() override {}
    void ReadFields() override {}

private:
    std::function<std::vector<TClipboardFormat>()> Offered_;
    std::vector<TClipboardFormat> Shown_;
    TClipboardFormat Wanted_;
    QListWidget* List_ = nullptr;
};
