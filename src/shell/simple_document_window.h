#pragma once
// A document window that shows the pages one below the other and takes typed text, the
// caret keys and a click that places the caret. The main window holds these until the view's document window, with its
// ruler, scroll bars and mouse, takes their place through the same link.
#include <QWidget>
#include <functional>
#include <memory>

#include "shell/document_window_link.h"

class QMenu;
class TDocumentFile;
class TFormatCatalog;
class TOpenSaveShell;

class TSimpleDocumentWindow : public QWidget, public TDocumentWindowLink {
public:
    TSimpleDocumentWindow(std::unique_ptr<TDocument> document, const TFormatCatalog& catalog, TOpenSaveShell& shell);
    ~TSimpleDocumentWindow() override;

    TDocument& LinkedDocument() override { return *Document_; }
    TDocumentEditing& Editing() override { return *Editing_; }
    TDocumentFile* File() override { return File_.get(); }
    void Refresh() override;

    // The popup menu over the text.
    std::function<QMenu*()> ContextMenu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Type(const QString& text);
    void MoveCaret(std::int32_t par, std::int32_t offset);
    QRect CaretRect() const;

    std::unique_ptr<TDocument> Document_;
    std::unique_ptr<TDocumentEditing> Editing_;
    std::unique_ptr<TDocumentFile> File_;
    int ScrollY_ = 0;
};
