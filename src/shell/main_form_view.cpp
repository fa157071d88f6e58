// The view commands: special symbols, margin borders, the ruler, the scroll bars,
// the document bar's options, the status bar and "Hide All". Their settings live in
// the options, in the view set of the active document's mode (normal or preview),
// and every document window shows them.
#include "editing/sound_events.h"
#include "layout/draw_options.h"
#include "model/document.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "shell/options_holder.h"

namespace {
constexpr std::int32_t kEventHideAll = 3020;
}  // namespace

// Gives callers a valid reference in every case. The window's own set is made on first use and
// then kept, so settings changed in it last; once the program's options are set, they take
// precedence.
TOptionsHolder& TMainForm::Holder() const {
    if (OptionsHolder) return *OptionsHolder;
    // Without the program's options (tests) the window keeps a set of its own.
    if (!OwnOptions) OwnOptions = std::make_unique<TOptionsHolder>();
    return *OwnOptions;
}

// Copies the settings into plain values, so a window holds a snapshot and must be given a new one
// after a change. ApplyViewOptions does that.
TViewFacts TMainForm::View() const {
    const TOptions& options = Holder().Options;
    const TViewOptions& view = options.View;
    TViewFacts facts;
    facts.MarginBorders = view.MarginBorders;
    facts.Ruler = view.Ruler;
    facts.ScrollBars = view.ScrollBars;
    facts.DocBtnBar = view.DocBtnBar;
    facts.FlatDocBtnBar = view.FlatDocBtnBar;
    facts.DocBtnBarAlign = static_cast<std::uint8_t>(view.DocBtnBarAlign);
    facts.StatusBar = view.StatusBar;
    facts.HideAll = view.HideAll;
    facts.NewDocSpecSymbols = options.NewDocs.SpecSymbols;
    return facts;
}

// No active document counts as normal mode. The result refers into the holder, so writing through
// it changes the stored set.
TViewSet& TMainForm::CurrentViewSet() const {
    const TDocument* doc = ActiveDocument();
    return doc && doc->Preview ? Holder().PreviewViewSet : Holder().NormalViewSet;
}

// The set of the active mode goes into the options before View reads them; the other way round,
// the windows would get the values of the previous mode. With no active document the options are
// passed on as they stand.
void TMainForm::ApplyViewOptions() {
    if (ActiveDocument()) Holder().ApplyViewSet(CurrentViewSet());
    const TViewFacts view = View();
    for (TDocumentWindowLink* link : Links()) link->ApplyView(view);
}

// The caller has already changed the options. Copying the values into the current set has to come
// before ApplyViewOptions, which applies that set and would otherwise bring the old values back.
void TMainForm::ViewSettingChanged() {
    const TViewOptions& view = Holder().Options.View;
    TViewSet& set = CurrentViewSet();
    set.MarginBorders = view.MarginBorders;
    set.Ruler = view.Ruler;
    set.ScrollBars = view.ScrollBars;
    set.DocBtnBar = view.DocBtnBar;
    set.StatusBar = view.StatusBar;
    ApplyViewOptions();
    RequestUpdate();
}

void TMainForm::RegisterViewToggles() {
    // Builds a routine from a pointer to member, so one body can flip whichever setting it is
    // given. The holder is looked up at each run and not at registration, since the options may be
    // replaced in between.
    const auto toggle = [this](bool TViewOptions::*setting) {
        return [this, setting] {
            TViewOptions& view = Holder().Options.View;
            view.*setting = !(view.*setting);
            ViewSettingChanged();
        };
    };
    Manager->SetRoutine(6060, toggle(&TViewOptions::Ruler));
    Manager->SetRoutine(6100, toggle(&TViewOptions::DocBtnBar));
    Manager->SetRoutine(6130, toggle(&TViewOptions::FlatDocBtnBar));
    Manager->SetRoutine(6140, toggle(&TViewOptions::StatusBar));
    Manager->SetRoutine(6020, [this, toggle] {
        // The draw options are worked out again only after the flip, because they are derived from
        // the holder's current settings; the windows are then redrawn with them.
        toggle(&TViewOptions::MarginBorders)();
        SetDrawOptions(Holder().DrawOptionsNow());
        for (TDocumentWindowLink* link : Links()) link->Redraw();
    });
    Manager->SetRoutine(6080, 6081, [this](std::int32_t id, const TCommandArgument&) {
        // Each bar is a bit of its own, so the exclusive or flips one and leaves the other as it
        // was: 6080 the horizontal bar, 6081 the vertical one.
        Holder().Options.View.ScrollBars ^= id == 6080 ? kScrollBarHorizontal : kScrollBarVertical;
        ViewSettingChanged();
    });
    Manager->SetRoutine(6121, 6124, [this](std::int32_t id, const TCommandArgument&) {
        // The ids 6121 to 6124 become 1 to 4, the range in which the setting is stored; 6123 gives
        // 3.
        Holder().Options.View.DocBtnBarAlign = id - 6120;
        RequestUpdate();
    });
    Manager->SetRoutine(6086, 6091, [this](std::int32_t id, const TCommandArgument&) {
        if (TDocumentWindowLink* link = ActiveLink()) link->ScrollVertically(id);
        RequestUpdate();
    });
    Manager->SetRoutine(7000, [this] {
        PlaySoundEvent(kEventHideAll);
        TViewOptions& view = Holder().Options.View;
        view.HideAll = !view.HideAll;
        // The view sets have no field for HideAll, so there is nothing to copy into them first and
        // the change goes straight to the windows.
        ApplyViewOptions();
        RequestUpdate();
    });
    Manager->SetRoutine(6000, [this] { ToggleSpecialSymbols(); });
}

// Special symbols are a state of the document, not a view option, so only the active window is
// redrawn. In preview the choice also becomes the preview default; in normal mode it stays with
// this document.
void TMainForm::ToggleSpecialSymbols() {
    TDocumentWindowLink* link = ActiveLink();
    if (!link) return;
    TDocument& doc = link->LinkedDocument();
    const bool show = !doc.HasDocState(dsShowSpecialSymbols);
    if (show) doc.DocState.Include(dsShowSpecialSymbols);
    else doc.DocState.Exclude(dsShowSpecialSymbols);
    if (doc.Preview) Holder().PreviewDefaults.SpecSymbols = show;
    link->Redraw();
    RequestUpdate();
}
