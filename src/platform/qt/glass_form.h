#pragma once
// The transparent message window: the text floats, outlined, over a chequered
// snapshot of the screen behind the box. Where the window system gives no
// snapshot (Wayland, offscreen) the chequer lies over a solid colour. The box
// stays where it was centred: it cannot be dragged.
#include <QDialog>
#include <QImage>
#include <vector>

#include "platform/qt/message_box.h"

class QPushButton;

// Sizes of the box in pixels, derived from the measuring font's average
// character width and height.
struct TGlassMetrics {
    int HorMargin, VerMargin, TextGap, ButtonWidth, ButtonHeight, ButtonGap;
};
TGlassMetrics GlassMetrics(int dluX, int dluY);
// The width a row of `count` buttons takes.
int ButtonsWidth(const TGlassMetrics& metrics, int count);

class TGlassForm : public QDialog {
public:
    TGlassForm(const TMessageDlgInfo& info, const QString& title);

    QPushButton* Button(TMsgButton button) const;
    const QImage& Snapshot() const { return Snapshot_; }
    QRect TextRect() const { return TextRect_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Esc: the cancel button when there is one, else nothing.
    void reject() override;

private:
    void MakeButtons(const TGlassMetrics& metrics, int top);
    void TakeSnapshot(QPoint screenTopLeft);

    TMessageDlgInfo Info_;
    QImage Snapshot_;
    QRect TextRect_;
    QPoint PinnedAt_;
    bool Pinned_ = false;
    std::vector<std::pair<QPushButton*, TMsgButton>> Buttons_;
};
