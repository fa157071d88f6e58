#pragma once
// A toolbar's combo box: opening its list widens the list to its longest item
// and says so with a sound; the colour box draws its items itself.
#include <QComboBox>

class TAdvComboBox : public QComboBox {
public:
    // `extraListWidth`: room the list takes beside its widest text.
    TAdvComboBox(int extraListWidth, bool ownerDrawn, QWidget* parent);

    // The widest item text in the main window's font, the extra width, the
    // scroll bar when not every item has a row, and never less than the box.
    int ListWidth() const;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Extra_;
    bool OwnerDrawn_;
};
