/*
 * Connects the ruler model to a document window as a Qt widget. Reload copies the page, paragraph
 * and tab values from the document into the model, mouse events are passed to the model, and Apply
 * turns the change it returns into an edit of the form and reloads. Painting draws the model's
 * values with any drag in progress laid over them. The model works in device pixels, so mouse
 * points are scaled up on the way in and the guide line is scaled down on the way out. The tab
 * kind, the paint image and the number fonts are shared by all rulers.
 */
#include "view/straight_edge.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "editing/edit_dispatcher.h"
#include "editing/scoped_doc_state.h"
#include "editing/sound_events.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/page_desk.h"
#include "model/color_manager.h"
#include "model/document.h"
#include "model/paragraph.h"
#include "model/selection_formats.h"
#include "model/tab_manager.h"
#include "platform/font_service.h"
#include "platform/image_canvas.h"
#include "platform/qt/qt_text.h"
#include "view/document_form.h"
#include "view/ruler_hints.h"
#include "view/ruler_images.h"
#include "view/ruler_scale.h"
#include "view/track_hint.h"

namespace {

constexpr int kStrTooManyStops = 2520;
constexpr int kCommandPageSettings = 260;
constexpr int kCommandParagraph = 9000;
constexpr int kCommandTabs = 9280;
constexpr int kHintDelayMs = 500;
constexpr int kNewStopHintDelayMs = 250;
constexpr int kHintDrop = 5;
constexpr int kNumberPoints = 7;

enum : std::int32_t {
    seTabSwitch = 11000,
    seRulerChangeMargin = 11020,
    seRulerDragBox = 11040,
    seRulerPlaceTabStop = 11060,
    seRulerDragTabStop = 11080,
};

int SharedTabKind = 0;
// Holds plain pointers and owns none of them: the constructor adds each ruler and the destructor
// takes it out, so SetTabKind can repaint every live one.
std::set<TStraightEdge*>& Rulers() {
    static std::set<TStraightEdge*> rulers;
    return rulers;
}

// Every ruler paints through one image, grown when a ruler needs more.
TImageCanvas& SharedImage(int width, int height) {
    // Width and height grow separately: after 800 x 24, a request for 600 x 48 makes 800 x 48, so
    // rulers of different shapes do not keep replacing it. A replacement drops the old pixels and
    // ends earlier references, so each paint must fetch the image and draw everything again.
    static std::unique_ptr<TImageCanvas> image;
    if (!image || image->Width() < width || image->Height() < height)
        image = std::make_unique<TImageCanvas>(std::max(width, image ? image->Width() : 1),
                                               std::max(height, image ? image->Height() : 1));
    return *image;
}

// The number font is made once per screen scale.
const TPlatformFont& NumberFont(int scale) {
    static std::map<int, std::unique_ptr<TPlatformFont>> fonts;
    auto& font = fonts[scale];
    if (!font) {
        TFontRequest request;
        request.FaceName = "Arial";
        // Seven points are 7 * 96 / 72 = 9.33 pixels, giving -9 at scale 1 and -19 at scale 2.
        request.Height = -static_cast<int>(std::lround(kNumberPoints * 96.0 * scale / 72.0));
        font = FontService().CreateFont(request);
    }
    return *font;
}

TColor Role(int role) { return TColor::FromColorRef(static_cast<std::uint32_t>(ColorManager().ActiveColor(role))); }

int TextWidth(const TPlatformFont& font, const std::string& text) {
    int width = 0;
    // The cast keeps characters above 127 from becoming negative indices where char is signed.
    for (const char c : text) width += font.Widths()[static_cast<std::uint8_t>(c)];
    return width;
}

// The values as they stand while a drag is under way, for drawing.
TRulerValues DraggedValues(const TRulerModel& model) {
    TRulerValues v = model.Values();
    const TRulerDrag& d = model.Drag();
    switch (d.Kind) {
    case rhLeftMarginEdge: v.LeftMargin = d.Current; break;
    case rhRightMarginEdge: v.RightMargin = d.Current; break;
    case rhFirstLineIndent:
    case rhLeftIndent:
    case rhAdvancedLeftIndent:
    case rhRightIndent:
        // Both states get the dragged figures, so the markers follow the mouse even where the
        // paragraphs differed and Shown would have used First.
        for (TParFormatingState* f : {&v.Common, &v.First}) {
            if (d.Kind == rhRightIndent) (*f)[paRightIndent] = d.Right;
            else {
                (*f)[paFirstIndent] = d.First;
                (*f)[paLeftIndent] = d.Left;
            }
        }
        break;
    case rhTabStop: v.Tabs = WithStopMoved(v.Tabs, d.TabIndex, d.Current, d.Remove); break;
    default: break;
    }
    return v;
}

}  // namespace

TStraightEdge::TStraightEdge(TDocumentForm& form) : QWidget(&form), Form_(form) {
    // Tells Qt not to clear the background first, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is down, and the cursor, the preview
    // stop and the hints would not work.
    setMouseTracking(true);
    HintTimer_.setSingleShot(true);
    // HintAt_ is read when the timer fires, so the hint belongs to the last place the mouse was
    // seen.
    connect(&HintTimer_, &QTimer::timeout, this, [this] { ShowHint(HintAt_); });
    Rulers().insert(this);
}

TStraightEdge::~TStraightEdge() { Rulers().erase(this); }

int TStraightEdge::TabKind() { return SharedTabKind; }

void TStraightEdge::SetTabKind(int kind) {
    SharedTabKind = kind >= 0 && kind < kRulerTabKinds ? kind : 0;
    for (TStraightEdge* ruler : Rulers()) ruler->update();
}

int TStraightEdge::Unit() const { return Form_.Options().Measurements; }

int TStraightEdge::Scale() const { return std::max(1, static_cast<int>(std::lround(devicePixelRatioF()))); }

TPoint TStraightEdge::DevicePoint(QPoint p) const { return {p.x() * Scale(), p.y() * Scale()}; }

void TStraightEdge::Reload() {
    TDocument* doc = Form_.Document();
    // Without a paragraph there is no format to read; the model keeps its former values.
    if (doc == nullptr || doc->ParagraphCount() == 0) return;
    const TPageParams& page = doc->PageParams();
    TRulerValues v;
    v.PageWidth = page.PageWidth;
    v.LeftMargin = page.LeftMargin;
    v.RightMargin = page.RightMargin;
    TDocSelection selection = doc->Selection;
    if (selection.IsEmpty()) selection.Start = selection.End = doc->Caret;
    const std::int32_t last = doc->ParagraphCount() - 1;
    // The start is clamped first and then serves as the lower limit for the end, so the range
    // cannot be reversed. The check at the top ensures that last is at least 0.
    selection.Start.ParIndex = std::clamp(selection.Start.ParIndex, 0, last);
    selection.End.ParIndex = std::clamp(selection.End.ParIndex, selection.Start.ParIndex, last);
    v.Common = SelectionParFormat(*doc, selection);
    v.First = doc->GetParagraphs(selection.Start.ParIndex).ParFormat;
    v.TabTable = v.Common[paTabTable];
    const TTabManager& tables = doc->TabTables();
    const auto tableOf = [&tables](std::int32_t index) {
        TTabTable table;
        // An index outside the manager's tables, such as -1 for no table, gives an empty table.
        if (index >= 0 && index < tables.TabTableCount()) table.Assign(tables.GetTabTables(index));
        return table;
    };
    // An undefined table means the selected paragraphs use different ones. The first paragraph's
    // stops are then kept apart as grayed, and Tabs stays empty.
    if (IsDefinedAttribute(v.TabTable)) v.Tabs = tableOf(v.TabTable);
    else v.GrayedTabs = tableOf(v.First[paTabTable]);

    const int s = Scale();
    TRulerFrame frame;
    frame.Scale = s;
    frame.Width = width() * s;
    frame.Height = height() * s;
    // At 96 dots per inch this is 1 / 15, so 1440 twips take 96 pixels, or 192 at scale 2.
    frame.PixelsPerTwip = doc->ScreenResX / 1440.0 * s;
    const std::int32_t pageIndex = doc->PageCount() > 0 ? NearestPage(*doc, doc->CaretY) : -1;
    const int pageDeskLeft = pageIndex >= 0 ? PageDeskRect(*doc, pageIndex).Left : 0;
    // The form answers in widget pixels, while the frame is in device pixels.
    frame.PageLeft = Form_.DocumentToClient({pageDeskLeft, 0}).X * s;
    // Avoids a repaint when a refresh brings nothing new. The frame has to be compared too, since
    // scrolling, zooming or resizing can change it while the values stay the same.
    if (v == Model_.Values() && frame == Model_.Geometry().Frame()) return;
    Model_.SetValues(v, frame);
    update();
}

void TStraightEdge::Refresh() {
    // A reload during a drag could replace the values the drag started from. Its end goes through
    // Apply or CancelMode, which reload then.
    if (!Model_.Dragging()) Reload();
}

void TStraightEdge::Apply(const TRulerChange& change) {
    TDocument* doc = Form_.Document();
    if (doc == nullptr) return;
    TEditArgs args;
    TDocSelection selection = doc->Selection;
    // The caret stands in for an empty selection, as in Reload, so the edit is aimed at the
    // paragraphs whose values the ruler shows.
    if (selection.IsEmpty()) selection.Start = selection.End = doc->Caret;
    args.From = {selection.Start.ParIndex, 0};
    args.To = {selection.End.ParIndex, 0};
    switch (change.Kind) {
    case TRulerChange::TooManyStops:
        ShowInformation(FmtStr(kStrTooManyStops, kMaxTabStops));
        // Nothing was edited, so there is nothing to reload.
        return;
    case TRulerChange::Margins:
        // Starts from the current page settings, so that those other than the two margins are
        // passed on unchanged.
        args.PageParams = doc->PageParams();
        args.PageParams.LeftMargin = change.LeftMargin;
        args.PageParams.RightMargin = change.RightMargin;
        Form_.Edit(ecPageSettings, args);
        break;
    case TRulerChange::Indents: {
        // Must live until Edit returns; the braces of this case end it before the reload below.
        TScopedDocState keepCaretFormat(*doc, dsKeepCaretFormat);
        args.ParChanges = change.ParChanges;
        Form_.Edit(ecFormatParagraphs, args);
        break;
    }
    case TRulerChange::Tabs:
        // The edit refers to its stops by table index, so they need an entry in the document's
        // tables before it runs.
        args.TabTable = doc->TabTables().FindOrAdd(change.Table);
        Form_.Edit(ecFormatTabs, args);
        PlaySoundEvent(seRulerPlaceTabStop);
        break;
    case TRulerChange::None:
        break;
    }
    Reload();
    // Asked for separately because Reload skips the repaint when the document's values match the
    // model's, as after a drag that changed nothing, and the dragged picture would stay on screen.
    update();
}

// Drops a drag without editing the document. Clearing PressedHere_ makes the release that still
// follows do nothing, and the model is cancelled before the reload so that the repaint shows the
// document's values.
void TStraightEdge::CancelMode() {
    Model_.Cancel();
    PressedHere_ = false;
    PreviewStop_.reset();
    HideHint();
    Form_.SetGuideLine(std::nullopt);
    Reload();
    update();
}

void TStraightEdge::mousePressEvent(QMouseEvent* event) {
    HideHint();
    PreviewStop_.reset();
    if (event->button() == Qt::RightButton) {
        // A right click during a drag abandons it before the menu opens.
        CancelMode();
        if (PopupMenu) PopupMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // The hit test must see the document as it is now, not as it was at the last refresh.
    Reload();
    const TPoint p = DevicePoint(event->position().toPoint());
    // Handled before PressedHere_ is set, so the release that follows a click on the selector is
    // ignored.
    if (Model_.HitTest(p).Kind == rhSelector) {
        SetTabKind(NextTabKind(TabKind()));
        PlaySoundEvent(seTabSwitch);
        return;
    }
    PressedHere_ = true;
    // A press can already return a change. When it returns None, Apply just reloads and repaints.
    Apply(Model_.ButtonDown(p, TabKind(), Unit()));
    UpdateGuideLine();
}

void TStraightEdge::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const TPoint p = DevicePoint(at);
    if (Model_.Dragging()) {
        // A move that the model reports as no change stops here, so sounds and repaints follow the
        // steps of the drag and not every mouse event.
        if (!Model_.MouseMove(p, Unit())) return;
        switch (Model_.Drag().Kind) {
        case rhLeftMarginEdge:
        case rhRightMarginEdge: PlaySoundEvent(seRulerChangeMargin); break;
        case rhTabStop: PlaySoundEvent(seRulerDragTabStop); break;
        default: PlaySoundEvent(seRulerDragBox); break;
        }
        UpdateGuideLine();
        update();
        return;
    }
    const TRulerHitResult hit = Model_.HitTest(p);
    setCursor(hit.Kind == rhLeftMarginEdge || hit.Kind == rhRightMarginEdge ? Qt::SizeHorCursor : Qt::ArrowCursor);
    const std::optional<std::int32_t> preview = hit.Kind == rhCore ? Model_.NewStopAt(p.X, Unit()) : std::nullopt;
    // The preview jumps between grid positions, so most moves inside one step need no repaint.
    if (preview != PreviewStop_) {
        PreviewStop_ = preview;
        update();
    }
    if (Form_.Busy()) return;
    const std::string hint = RulerHintText(Model_, hit, p.X, Unit());
    if (hint.empty()) {
        HideHint();
        return;
    }
    HintAt_ = at;
    // A visible hint with the same text is left alone; otherwise it would flicker with each small
    // move.
    if (QToolTip::isVisible() && QToolTip::text() == AnsiToQString(hint)) return;
    QToolTip::hideText();
    // Starting a running timer sets it back to the full delay, so the hint waits until the mouse
    // rests. The shorter delay is for the new-stop hint over the core.
    HintTimer_.start(hit.Kind == rhCore ? kNewStopHintDelayMs : kHintDelayMs);
}

void TStraightEdge::mouseReleaseEvent(QMouseEvent* event) {
    // Leaves out releases whose press was on the selector or was cancelled in the meantime.
    if (event->button() != Qt::LeftButton || !PressedHere_) return;
    PressedHere_ = false;
    // Ends the drag and yields its result; this has to come before Apply, whose repaint would
    // otherwise still show the drag.
    const TRulerChange change = Model_.ButtonUp();
    Form_.SetGuideLine(std::nullopt);
    Apply(change);
}

void TStraightEdge::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The first click of the pair has already acted as a normal press and release. Cancelling
    // clears what is left of it, and the second release then finds PressedHere_ false.
    CancelMode();
    const TRulerHitResult hit = Model_.HitTest(DevicePoint(event->position().toPoint()));
    int command = kCommandPageSettings;
    switch (hit.Kind) {
    case rhSelector:
        // Qt delivers the second of two quick clicks here instead of to mousePressEvent, so the
        // step is repeated to let each click advance the kind.
        SetTabKind(NextTabKind(TabKind()));
        PlaySoundEvent(seTabSwitch);
        return;
    case rhCore:
    case rhTabStop:
    case rhAboveCore: command = kCommandTabs; break;
    case rhFirstLineIndent:
    case rhLeftIndent:
    case rhAdvancedLeftIndent:
    case rhRightIndent: command = kCommandParagraph; break;
    // Margins, their edges and points outside the parts keep the page settings command.
    default: break;
    }
    if (Form_.RunCommand) Form_.RunCommand(command);
}

void TStraightEdge::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    HideHint();
    // No further move arrives once the mouse is outside, so the preview stop has to be removed
    // here.
    if (PreviewStop_) {
        PreviewStop_.reset();
        update();
    }
}

bool TStraightEdge::event(QEvent* event) {
    // The ruler shows its own hints, at its own times.
    if (event->type() == QEvent::ToolTip) return true;
    return QWidget::event(event);
}

void TStraightEdge::ShowHint(QPoint at) {
    // Time has passed since the timer was started: a drag may have begun or the form may be busy,
    // and for the same reason the hit test below is done again.
    if (Form_.Busy() || Model_.Dragging()) return;
    const TPoint p = DevicePoint(at);
    const std::string hint = RulerHintText(Model_, Model_.HitTest(p), p.X, Unit());
    if (hint.empty()) return;
    // The tooltip takes the point in widget pixels, unlike the hit test, which needs device
    // pixels.
    QToolTip::showText(mapToGlobal(at + QPoint(0, kHintDrop)), AnsiToQString(hint), this);
}

void TStraightEdge::HideHint() {
    HintTimer_.stop();
    QToolTip::hideText();
}

void TStraightEdge::UpdateGuideLine() {
    const std::optional<int> x = Model_.GuideX();
    // At scale 2 a guide at ruler pixel 288 is passed to the form as 144. An empty value removes
    // the line.
    Form_.SetGuideLine(x ? std::optional<int>(*x / Scale()) : std::nullopt);
}

void TStraightEdge::paintEvent(QPaintEvent*) {
    // A change of width is noticed here, before drawing, because the frame in the model still
    // holds the old one.
    if (Model_.Geometry().Frame().Width != width() * Scale()) Reload();
    const int s = Scale();
    const int w = std::max(1, width() * s), h = std::max(1, height() * s);
    TImageCanvas& canvas = SharedImage(w, h);
    DrawRuler(canvas);
    // QImage wraps the canvas memory without copying it, so the shared image must not be replaced
    // before drawImage is done. The image can be wider than this ruler, which is why the stride is
    // passed.
    QImage image(canvas.Data(), w, h, canvas.Stride(), QImage::Format_ARGB32_Premultiplied);
    // Makes the w device pixels take up w / s widget pixels instead of being enlarged.
    image.setDevicePixelRatio(s);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image);
}

void TStraightEdge::DrawRuler(TImageCanvas& canvas) const {
    const TRulerFrame& frame = Model_.Geometry().Frame();
    const TRect all{0, 0, frame.Width, frame.Height};
    canvas.FillRect(all, Role(crRulerBackground));
    // Built from the dragged values, so the page strip follows a margin before the document has
    // changed.
    const TRulerGeometry g(DraggedValues(Model_), frame);
    canvas.FillRect(g.PageStrip, Role(crRulerMargin));
    // Core spans the full height of the ruler, so it is cut down to the strip. It goes over the
    // margin colour, and the frame is drawn after both.
    canvas.FillRect(g.PageStrip.Intersection({g.Core.Left, 0, g.Core.Right, frame.Height}), Role(crRulerCore));
    canvas.FrameRect(g.PageStrip, Role(crRulerText));
    DrawScale(canvas);
    DrawMarkers(canvas);
    const int s = frame.Scale;
    // Drawn last so that it covers whatever part of the page has scrolled beneath it.
    DrawTabSelector(canvas, {s, s, 22 * s, 22 * s}, TabKind(), Role(crRulerCore), Role(crRulerText), s);
}

void TStraightEdge::DrawScale(TImageCanvas& canvas) const {
    const TRulerValues v = DraggedValues(Model_);
    const TRulerGeometry g(v, Model_.Geometry().Frame());
    const int unit = Unit(), s = g.Frame().Scale;
    const TScaleSteps steps = ScaleStepsFor(unit, g.Frame().PixelsPerTwip);
    const double tick = ScaleUnitTwips(unit) * steps.NumberStep / steps.Subdivisions;
    if (tick <= 0) return;
    const TPlatformFont& font = NumberFont(s);
    const TColor ink = Role(crRulerText);
    const int middle = (g.PageStrip.Top + g.PageStrip.Bottom) / 2;
    // Ticks are counted from the left margin, so those in the margin are negative. With inches,
    // eight subdivisions and the default page, a tick is 180 twips and k runs from -10 to 58.
    const auto first = static_cast<int>(std::ceil(-v.LeftMargin / tick));
    const auto last = static_cast<int>(std::floor((v.PageWidth - v.LeftMargin) / tick));
    // Keeps numbers near the ends of the page from spilling over the strip.
    TClipScope clip(canvas, TRegion(g.PageStrip));
    for (int k = first; k <= last; ++k) {
        // Each position is computed from k afresh; adding up rounded steps would drift for
        // centimetres, where a tick is not a whole number of twips.
        const int x = g.CoreX(static_cast<std::int32_t>(std::lround(k * tick)));
        if (k % steps.Subdivisions == 0) {
            // The zero at the left margin is left out.
            if (k == 0) continue;
            // Numbers grow in both directions from the margin: with eight subdivisions and a step
            // of 1, both k = -8 and k = 8 show 1.
            const std::string text = ScaleNumberText(std::abs(k / steps.Subdivisions) * steps.NumberStep, unit);
            const int baseline = middle + font.Metrics().Ascent / 2 - s;
            canvas.DrawText(font, {x - TextWidth(font, text) / 2, baseline}, text, ink);
            continue;
        }
        // Subdivisions is at least 2 here, since with 1 every k is a number and has been dealt
        // with above. With 8, the longer tick falls on k = 4, 12 and so on.
        const bool half = steps.Subdivisions % 2 == 0 && k % (steps.Subdivisions / 2) == 0;
        const int reach = (half ? 3 : 1) * s;
        // At scale 1 a half tick is 6 pixels high and a short one 3.
        canvas.FillRect({x, middle - reach, x + s, middle + reach + (half ? 0 : s)}, ink);
    }
}

void TStraightEdge::DrawMarkers(TImageCanvas& canvas) const {
    const TRulerValues v = DraggedValues(Model_);
    const TRulerGeometry g(v, Model_.Geometry().Frame());
    const int s = g.Frame().Scale;
    const TRulerInk ink{Role(crRulerCore), Role(crRulerText), Role(crRulerGrayedTabPosition)};
    // While a marker or a margin is dragged, all four markers are drawn in full colour, even where
    // the paragraphs differ.
    const bool dragged = Model_.Dragging() && Model_.Drag().Kind != rhTabStop;
    DrawFirstLineIndentBox(canvas, g.FirstLineMarker, ink, !dragged && v.Differs(paFirstIndent));
    DrawLeftRightIndentBox(canvas, g.LeftIndentMarker, ink, !dragged && v.Differs(paLeftIndent));
    DrawAdvancedLeftIndentBox(canvas, g.AdvancedLeftIndentBox, ink, !dragged && v.Differs(paLeftIndent));
    DrawLeftRightIndentBox(canvas, g.RightIndentMarker, ink, !dragged && v.Differs(paRightIndent));
    // Stops are drawn over the markers, in line with HitTest, where a stop wins over a marker.
    for (std::int32_t i = 0; i < v.Tabs.Count(); ++i) {
        const TTabStop stop = v.Tabs.GetTabStops(i);
        DrawTabStopSymbol(canvas, g.TabStopRect(stop.Position()), stop.Kind(), Role(crRulerTabPosition), s);
    }
    for (std::int32_t i = 0; i < v.GrayedTabs.Count(); ++i) {
        const TTabStop stop = v.GrayedTabs.GetTabStops(i);
        DrawTabStopSymbol(canvas, g.TabStopRect(stop.Position()), stop.Kind(), Role(crRulerGrayedTabPosition), s);
    }
    // The preview uses the shared tab kind, so it changes as soon as another kind is chosen.
    if (PreviewStop_)
        DrawTabStopSymbol(canvas, g.TabStopRect(*PreviewStop_), TabKind(), Role(crRulerNewTabPosition), s);
}
