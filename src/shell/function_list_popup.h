#pragma once
// The list of the calculator's functions that "Insert Function..." shows: the
// identifiers in bold beside their descriptions, chosen with Enter, a double
// click or by typing the start of a name.
#include <QString>
#include <QTreeWidget>
#include <functional>

class TFunctionListPopup : public QTreeWidget {
public:
    // `selected` is the function chosen last (0: the first of the list).
    TFunctionListPopup(int selected, QWidget* parent);

    // Shown at `global`, moved inside the screen when it would leave it.
    void ShowAt(QPoint global);
    // The chosen function's number, when the list closes with one.
    std::function<void(int number)> OnInsert;
    // The function selected as the list closes.
    std::function<void(int number)> OnClose;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int SelectedNumber() const;
    void Insert();
    void SelectByPrefix(const QString& typed);

    QString Prefix_;
};
