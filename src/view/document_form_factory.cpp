/*
 * Wraps a new form in an MDI child, steps the cascade on from the last window's offset, sizes the
 * child and hands the form to its callback.
 */
#include "view/document_form_factory.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include "view/document_form.h"
#include "view/document_form_layout.h"

TDocumentView* TDocumentFormFactory::CreateView(TDocument& document) {
    auto* form = new TDocumentForm(document);
    QMdiSubWindow* window = Area_.addSubWindow(form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    const QStyle* style = window->style();
    const int step = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) +
                     style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const TPoint available{Area_.viewport()->width(), Area_.viewport()->height()};
    // The new child is already in the list here, so a count of one means it stands alone and the
    // cascade starts over.
    LastOffset_ = NextCascadeOffset(LastOffset_, Area_.subWindowList().size() <= 1, available, step);
    const TRect r = CascadeRect(LastOffset_, available);
    if (r.Width() > 100 && r.Height() > 100) window->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    else window->resize(500, 400);
    if (OnCreated) OnCreated(*form);
    return form;
}
