#pragma once
// The ruler at the top of a document window: margins, indents and tab stops of
// the selected paragraphs, which a person drags; the logic is TRulerModel's,
// this widget turns mouse events into its calls, applies what they give through
// the window's edits and draws the ruler into a backing image of its own.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "view/ruler_drag.h"

class TDocumentForm;
class TImageCanvas;

class TStraightEdge : public QWidget {
public:
    explicit TStraightEdge(TDocumentForm& form);
    ~TStraightEdge() override;

    // Re-reads the document's values and repaints when they changed.
    void Refresh();
    const TRulerModel& Model() const { return Model_; }
    // The kind of new stops, shared by every ruler.
    static int TabKind();
    static void SetTabKind(int kind);

    // The ruler's popup menu at a global point ("RULERMENU").
    std::function<void(QPoint global)> PopupMenu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    int Unit() const;
    int Scale() const;
    TPoint DevicePoint(QPoint p) const;
    void Reload();
    void Apply(const TRulerChange& change);
    void CancelMode();
    void ShowHint(QPoint at);
    void HideHint();
    void UpdateGuideLine();
    void DrawRuler(TImageCanvas& canvas) const;
    void DrawScale(TImageCanvas& canvas) const;
    void DrawMarkers(TImageCanvas& canvas) const;

    TDocumentForm& Form_;
    TRulerModel Model_;
    std::optional<std::int32_t> PreviewStop_;
    QPoint HintAt_;
    QTimer HintTimer_;
    bool PressedHere_ = false;
};
