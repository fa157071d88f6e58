/*
 * Gives each document a bare MDI subwindow with a white page. Closing is a round trip: the window
 * refuses the user's close and calls OnClose, and it disappears only when ReleaseView is called on
 * its view.
 */
#include "shell/plain_document_windows.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
class TPlainWindow : public QMdiSubWindow {
public:
    TPlainWindow(const TPlainDocumentViews& owner, TDocument& document) : Owner_(owner), Document_(document) {
        QWidget* page = new QWidget(this);
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, Qt::white);
        page->setPalette(palette);
        setWidget(page);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // Ignoring the event keeps the window open until its view is released.
        event->ignore();
        if (Owner_.OnClose) Owner_.OnClose(Document_);
    }

private:
    const TPlainDocumentViews& Owner_;
    TDocument& Document_;
};

class TPlainView : public TDocumentView {
public:
    explicit TPlainView(QMdiSubWindow* window) : Window_(window) {}
    void ShowModifiedState(bool) override {}
    void ReleaseView(bool freeNow) override {
        // The QPointer turns null if Qt has already destroyed the window, which prevents a second
        // delete.
        if (Window_ != nullptr) {
            if (freeNow) delete Window_.data();
            else Window_->deleteLater();
        }
        // The view must come from new, and callers must not touch it afterwards.
        delete this;
    }

private:
    QPointer<QMdiSubWindow> Window_;
};
}  // namespace

TDocumentView* TPlainDocumentViews::CreateView(TDocument& document) {
    auto* window = new TPlainWindow(*this, document);
    Area_.addSubWindow(window);
    window->resize(Area_.width() * 2 / 3, Area_.height() * 2 / 3);
    window->show();
    return new TPlainView(window);
}
