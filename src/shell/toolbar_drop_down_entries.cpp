/*
 * Supplies the entries that a toolbar button's drop-down lists, as callbacks that are run later
 * and not as finished lists. DropDownSourceFor maps a command to a menu resource and a callback;
 * running the callback reads the form's current histories, clipboard or clock and returns captions
 * paired with click actions. Both kinds of callback hold the form by reference, so the form has to
 * outlive the menus. Where the form lacks the object a history or the clipboard list is read from,
 * the list comes back empty.
 */
#include "shell/toolbar_drop_down_entries.h"

#include "foundation/date_time_format.h"
#include "foundation/path_display.h"
#include "formats/format_catalog.h"
#include "platform/qt/qt_text.h"
#include "shell/date_time_text.h"
#include "shell/doc_dispatcher.h"
#include "shell/document_window_link.h"
#include "shell/find_replace_form.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "shell/recent_files.h"
#include "tools/clipboard_formats.h"
#include "tools/clipboard_manager.h"

namespace {

enum TDropDownCommand : std::int32_t {
    kOpen = 120,
    kSaveAs = 200,
    kPaste = 3360,
    kPasteSpecial = 3400,
    kDateAndTime = 3520,
    kDate = 3540,
    kTime = 3560,
    kInsertPicture = 3600,
    kInsertFile = 3620,
    kFind = 3640,
    kReplace = 3641,
};
// This one names a submenu in the tail of the open menu, while the next is the command that a
// click on one of its folders runs.
constexpr std::int32_t kOpenFromFolder = 150160;
constexpr std::int32_t kOpenWithFolder = 200500;
constexpr std::int32_t kPasteInFormat = 203500;
constexpr int kPathCaptionWidth = 300;

// Menus measure by the same rule the recent list is fitted by.
int ApproximateWidth(const std::string& text) { return 7 * static_cast<int>(text.size()); }

// Qt menus take a single '&' as the mark of a shortcut letter, so "R&D" has to be passed as "R&&D"
// to show as typed.
QString WithAmpersandsDoubled(QString text) { return text.replace('&', "&&"); }

// The pointer leads into the dispatcher, so callers fetch it when they need it and do not store
// it; null means there is no dispatcher.
TRecentFiles* Lists(TMainForm& form) {
    TDocDispatcher* dispatcher = form.DocDispatcher();
    return dispatcher != nullptr ? &dispatcher->Lists() : nullptr;
}

// One entry per name of a history; a click hands the name to `choose`.
std::vector<TDropDownEntry> PathEntries(const std::vector<std::string>& names,
                                        const std::function<void(const std::string&)>& choose) {
    std::vector<TDropDownEntry> entries;
    // The action holds its own copies of the name and of `choose`, since it runs after the history
    // may have changed.
    for (const std::string& name : names) entries.push_back({PathMenuCaption(name), [choose, name] { choose(name); }});
    return entries;
}

// Joins a history, picked by pointer to member, with the action for its names. Nothing is read
// here: the returned callback looks the list up each time it runs, so names added since the last
// showing appear.
TDropDownEntries History(TMainForm& form, TFileList TRecentFiles::*list,
                         std::function<void(TMainForm&, const std::string&)> choose) {
    return [&form, list, choose = std::move(choose)] {
        TRecentFiles* lists = Lists(form);
        if (lists == nullptr) return std::vector<TDropDownEntry>{};
        return PathEntries((lists->*list).Names, [&form, choose](const std::string& name) { choose(form, name); });
    };
}

std::vector<TDropDownEntry> RecentDocuments(TMainForm& form) {
    std::vector<TDropDownEntry> entries;
    TDocDispatcher* dispatcher = form.DocDispatcher();
    if (dispatcher == nullptr) return entries;
    const std::vector<std::string> captions = dispatcher->RecentMenuCaptions();
    // The position in the captions is what a click hands to OpenRecent, so the captions must not
    // be filtered or sorted here. They are used as they come, with no doubling of '&' at this
    // point.
    for (std::size_t i = 0; i < captions.size(); ++i)
        entries.push_back({QString::fromStdString(captions[i]), [&form, dispatcher, index = static_cast<std::int32_t>(i)] {
                               dispatcher->OpenRecent(index);
                               form.RequestUpdate();
                           }});
    return entries;
}

// Does nothing without a catalogue, because the format count passed along with the file name is
// read from it before the edit starts.
void InsertFileNamed(TMainForm& form, const std::string& name) {
    const TFormatCatalog* catalog = form.FormatCatalog();
    if (catalog == nullptr) return;
    // The name is captured by reference, which relies on the edit running before RunEdit returns.
    form.RunEdit([&form, &name, detect = catalog->FormatCount()](TDocumentWindowLink& link) {
        form.OpenEntry().InsertFile(link.LinkedDocument(), name, detect);
    });
}

void InsertPictureNamed(TMainForm& form, const std::string& name) {
    form.RunEdit([&form, &name](TDocumentWindowLink& link) {
        // The dispatcher is looked up inside the edit; when there is none the edit runs but
        // inserts nothing.
        if (TDocDispatcher* dispatcher = form.DocDispatcher()) dispatcher->InsertPicture(link.LinkedDocument(), name);
    });
}

// Serves both pages of the find window: the page picks which history is listed and which of the
// two search texts a click replaces.
TDropDownEntries FindHistory(TMainForm& form, TFindPage page) {
    return [&form, page] {
        std::vector<TDropDownEntry> entries;
        TFindReplaceForm* find = form.FindReplace();
        if (find == nullptr) return entries;
        const TFindHistory& history = page == TFindPage::Find ? find->Finder().FindHistory : find->Finder().ReplaceHistory;
        for (const std::string& text : history.Entries())
            entries.push_back({WithAmpersandsDoubled(QString::fromStdString(text)), [find, page, text] {
                                   // What the user typed into a shown window stays, but for this box.
                                   if (find->isVisible()) find->TakeFromControls();
                                   (page == TFindPage::Find ? find->Finder().TextToFind : find->Finder().TextToReplaceBy) = text;
                                   // Order matters in this action. The controls are read first, as
                                   // reading them later would overwrite the chosen text; the
                                   // refresh follows the assignment so that it works from the new
                                   // text, and the page is shown last.
                                   find->Refresh();
                                   find->ShowPage(page);
                               }});
        return entries;
    };
}

std::vector<TDropDownEntry> ClipboardFormats(TMainForm& form) {
    std::vector<TDropDownEntry> entries;
    TClipboardManager* clipboard = form.ClipboardManager();
    if (clipboard == nullptr) return entries;
    // The choices are read whenever the list is built, so they follow the clipboard's content at
    // that time. The click carries the format's number as the command's argument.
    for (const TClipboardFormat format : clipboard->PasteSpecialChoices())
        entries.push_back({WithAmpersandsDoubled(AnsiToQString(FormatDisplayName(format))), [&form, format] {
                               form.Commands().ExecuteWith(kPasteInFormat, static_cast<std::int32_t>(format));
                           }});
    return entries;
}

// The format the button itself inserts in stands out.
std::int32_t DefaultDateTimeFormat(const TMainForm& form, std::int32_t command) {
    const TOptions* options = form.UserOptions();
    // No entry has index -1, so without options none is marked as the default.
    if (options == nullptr) return -1;
    if (command == kDate) return options->Internal.DefDateFmt;
    if (command == kTime) return options->Internal.DefTimeFmt;
    // Reached by the combined date and time command, which marks the format used last and not a
    // fixed default.
    return options->Internal.LastDateFmt;
}

TDropDownEntries DateTimeFormats(TMainForm& form, std::int32_t command) {
    return [&form, command] {
        std::vector<TDropDownEntry> entries;
        // Read once before the loop, so every sample shows the same moment, and anew for each
        // showing.
        const TDateTimeValue now = LocalDateTime();
        const std::int32_t chosen = DefaultDateTimeFormat(form, command);
        for (std::size_t i = 0; i < kDateTimeFormats.size(); ++i) {
            // The index in kDateTimeFormats is both what a click inserts by and what is compared
            // with the default, so the order of that table matters to the stored options.
            const auto index = static_cast<std::int32_t>(i);
            const std::string text = FormatDateTime(kDateTimeFormats[i], now, EnglishDateTimeLocale());
            // The click passes the index and not the sample text, so the insertion does not reuse
            // the time shown in the menu.
            entries.push_back({WithAmpersandsDoubled(AnsiToQString(text)), [&form, index] { form.InsertDateTime(index); },
                               index == chosen});
        }
        return entries;
    };
}

}  // namespace

QString PathMenuCaption(const std::string& path) {
    // Shortening comes first: doubled ampersands would count towards the width, and a cut could
    // split a pair. At 7 units a byte, the limit of 300 leaves room for 42 bytes, since 42 * 7 =
    // 294 and 43 * 7 = 301.
    return QString::fromStdString(DoubleAmpersands(ShortenPathForDisplay(path, ApproximateWidth, kPathCaptionWidth, true)));
}

// Cheap to call, as it only wraps callbacks and reads no list. The command numbers are matched
// exactly, and a new drop-down of entries needs a case here.
std::optional<TDropDownSource> DropDownSourceFor(TMainForm& form, std::int32_t command) {
    switch (command) {
        case kOpen:
            // The one source with two lists: recent documents at the top, and recent folders
            // inside a submenu of the tail.
            return TDropDownSource{"OPENDOCUMENT", [&form] { return RecentDocuments(form); }, kOpenFromFolder,
                                   History(form, &TRecentFiles::OpenDocFolders, [](TMainForm& f, const std::string& folder) {
                                       f.Commands().ExecuteWith(kOpenWithFolder, folder);
                                   })};
        case kSaveAs:
            return TDropDownSource{"SAVEDOCAS", History(form, &TRecentFiles::SaveDocAsFolders,
                                                        [](TMainForm& f, const std::string& folder) { f.SaveActive(true, folder); })};
        case kInsertFile:
            return TDropDownSource{"INSERTFILE", History(form, &TRecentFiles::InsertDocFiles, InsertFileNamed)};
        case kInsertPicture:
            return TDropDownSource{"INSERTPICTURE", History(form, &TRecentFiles::InsertPictureFiles, InsertPictureNamed)};
        case kFind:
            return TDropDownSource{"FIND", FindHistory(form, TFindPage::Find)};
        case kReplace:
            return TDropDownSource{"REPLACE", FindHistory(form, TFindPage::Replace)};
        case kPaste:
        case kPasteSpecial:
            // Both paste commands list the same formats, and with an empty tail the entries are
            // the whole menu.
            return TDropDownSource{"", [&form] { return ClipboardFormats(form); }};
        case kDate:
        case kTime:
        case kDateAndTime:
            // The three commands list the same formats; the command only decides which entry is
            // marked as the default.
            return TDropDownSource{"", DateTimeFormats(form, command)};
        default:
            // No value tells MenuFor to go on and look for a main-menu submenu.
            return std::nullopt;
    }
}
