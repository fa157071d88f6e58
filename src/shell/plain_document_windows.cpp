#include "shell/plain_document_windows.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "model/document.h"
#include "platform/qt/qt_text.h"

namespace {
class TPlainWindow : public QMdiSubWindow {
public:
    TPlainWindow(TPlainDocumentWindows& owner, TDocument& document) : Owner_(owner), Document_(document) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        QWidget* page = new QWidget(this);
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, Qt::white);
        page->setPalette(palette);
        setWidget(page);
    }

protected:
    // The document goes first; it then releases this window.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (Owner_.OnClose) Owner_.OnClose(Document_);
    }

private:
    TPlainDocumentWindows& Owner_;
    TDocument& Document_;
};

class TPlainView : public TDocumentView {
public:
    TPlainView(TPlainDocumentWindows& owner, TDocument& document, QMdiSubWindow* window)
        : Owner_(owner), Document_(document), Window_(window) {}
    void ShowModifiedState(bool) override {}
    void ReleaseView(bool freeNow) override {
        Owner_.Forget(Document_);
        if (Window_ != nullptr) {
            if (freeNow) delete Window_.data();
            else Window_->deleteLater();
        }
        delete this;
    }

private:
    TPlainDocumentWindows& Owner_;
    TDocument& Document_;
    QPointer<QMdiSubWindow> Window_;
};
}  // namespace

TDocumentView* TPlainDocumentWindows::CreateView(TDocument& document) {
    auto* window = new TPlainWindow(*this, document);
    Area_.addSubWindow(window);
    window->resize(Area_.width() * 2 / 3, Area_.height() * 2 / 3);
    window->show();
    Windows_[&document] = window;
    return new TPlainView(*this, document, window);
}

TDocument* TPlainDocumentWindows::ActiveDocument() const {
    const QMdiSubWindow* active = Area_.activeSubWindow();
    for (const auto& [document, window] : Windows_)
        if (window == active) return const_cast<TDocument*>(document);
    return nullptr;
}

void TPlainDocumentWindows::ActivateDocument(TDocument& document) {
    auto found = Windows_.find(&document);
    if (found == Windows_.end()) return;
    if (found->second->isMinimized()) found->second->showNormal();
    Area_.setActiveSubWindow(found->second);
}

bool TPlainDocumentWindows::IsMaximized(const TDocument& document) const {
    auto found = Windows_.find(&document);
    return found != Windows_.end() && found->second->isMaximized();
}

void TPlainDocumentWindows::Maximize(TDocument& document) {
    auto found = Windows_.find(&document);
    if (found != Windows_.end()) found->second->showMaximized();
}

void TPlainDocumentWindows::SetCaption(TDocument& document, const std::string& caption) {
    auto found = Windows_.find(&document);
    if (found != Windows_.end()) found->second->setWindowTitle(AnsiToQString(caption));
}
