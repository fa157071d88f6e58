#pragma once
// The row of OK, Cancel and Apply buttons a dialog carries at its lower edge.
#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QDialog;
class QPushButton;

enum TDlgButtonAlignment { dbaLeft, dbaCentered, dbaRight };
enum class TDlgButton : std::uint8_t { OK = 0, Cancel = 1, Apply = 2 };

inline constexpr std::uint8_t kNoButtonClicked = 255;

class TDlgButtons : public QObject {
public:
    explicit TDlgButtons(QDialog& owner);

    // Makes the buttons, once the owner has its size: the digit j at position k
    // of ButtonIndexes puts a button of kind k at place j; a space leaves kind k out.
    void Layout();
    QPushButton* Button(TDlgButton kind) const { return Buttons_[static_cast<std::size_t>(kind)]; }

    TDlgButtonAlignment ButtonAlignment = dbaRight;
    int ButtonWidth = 74;
    int ButtonHeight = 22;
    int HorMargin = 8;
    int VerMargin = 8;
    int Clearance = 6;
    std::string ButtonIndexes = "01";
    // Told of every click; false keeps the dialog open (a failed validation).
    std::function<bool(QPushButton&, TDlgButton)> OnClick;
    std::uint8_t LastKind = kNoButtonClicked;

protected:
    // Esc presses the Cancel button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Clicked(TDlgButton kind);

    QDialog& Owner_;
    std::array<QPushButton*, 3> Buttons_{};
};
