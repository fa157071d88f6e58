#pragma once
// The main window's status bar: six panels (page, caret position, modified, insert
// or overwrite, the document icons, the language) or one simple text, with the
// progress bar beside it in the progress mode.
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "shell/status_bar_model.h"

class QLabel;
class QProgressBar;
class QStackedWidget;

class TStatusBarWidget : public QWidget {
public:
    explicit TStatusBarWidget(QWidget* parent);

    void SetPanelTexts(const std::array<std::string, kStatusPanelCount>& texts);
    const std::string& PanelText(int panel) const { return Texts_[static_cast<std::size_t>(panel)]; }
    // 0..5 for the panel under `x`, 255 for none.
    int PanelAtPoint(int x) const;
    // Shows the model's mode, simple text and progress.
    void ShowModel(const TStatusBarModel& model);
    QString SimpleText() const;
    bool ProgressVisible() const;
    int ProgressValue() const;

    // Double clicks on a panel; the main window runs the panel's command.
    std::function<void(int panel)> OnPanelDoubleClick;
    std::function<QString(int panel, int x)> PanelHint;

protected:
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<std::string, kStatusPanelCount> Texts_;
    std::array<QLabel*, kStatusPanelCount> Panels_{};
    QStackedWidget* Pages_;
    QWidget* PanelsPage_ = nullptr;
    QLabel* Simple_;
    QProgressBar* Progress_;
};
