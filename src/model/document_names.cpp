/*
 * Finds names for documents: a title or file name taken from the text, or a numbered name for a
 * new document. A suggestion comes from the first paragraph that has text, up to the end of its
 * first sentence, and falls back to the default name when nothing usable is found. Numbered names
 * share a counter kept in the model options, so each call moves it on for the next one.
 */
#include "model/document_names.h"

#include <cstdio>
#include <filesystem>

#include "model/document.h"
#include "model/model_options.h"
#include "model/paragraph_tags.h"

namespace {

constexpr std::size_t kMaxSuggestedFileName = 100;

bool IsSentenceEnder(std::uint8_t c) { return c == 4 || c == 33 || c == 46 || c == 63 || c == 133; }

bool IsFileNameInvalid(std::uint8_t c) {
    switch (c) {
    case 34: case 42: case 47: case 58: case 60: case 62: case 63:
    case 92: case 124: case 132: case 147: case 171: case 187:
        return true;
    default:
        return false;
    }
}

const TParagraph* FirstParagraphWithText(const TDocument& doc) {
    // The paragraph end counts as a character, so a length of 1 means an empty paragraph.
    for (std::int32_t i = 0; i < doc.ParagraphCount(); ++i)
        if (doc.GetParagraphs(i).PlainLength() > 1) return &doc.GetParagraphs(i);
    return nullptr;
}

std::string TakeText(const TParagraph& paragraph, bool forTitle) {
    std::string taken;
    const TFlexibleString& plain = paragraph.PlainText();
    for (std::int32_t i = 0; i < plain.Length() && plain[i] != scParagraphEnd; ++i) {
        const std::uint8_t c = plain[i];
        // An ender stops the text only once something was taken: "Hello. World" gives "Hello",
        // while "!Go. Now" gives "!Go" as a title.
        if (IsSentenceEnder(c) && !taken.empty()) break;
        // The limit counts blanks that are trimmed later; titles have no limit.
        if (!forTitle && taken.size() >= kMaxSuggestedFileName) break;
        const bool blank = c < 33 || (!forTitle && IsFileNameInvalid(c));
        taken += blank ? ' ' : static_cast<char>(c);
    }
    return taken;
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string CurrentFolder() {
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string WithTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::int32_t NextNewDocIndex(std::int32_t index) {
    return index >= kNewDocIndexMax || index < kNewDocIndexMin ? kNewDocIndexMin : index + 1;
}

}  // namespace

std::string ExtractFileExt(const std::string& name) {
    // Searching for the slash as well keeps a dot in a folder name from counting: "a.b/c" has no
    // extension, "b/c.rtf" has ".rtf", dot included.
    const auto dot = name.find_last_of("./");
    return dot == std::string::npos || name[dot] != '.' ? "" : name.substr(dot);
}

std::string ChangeFileExt(const std::string& name, const std::string& extension) {
    const auto dot = name.find_last_of("./");
    const auto stem = dot == std::string::npos || name[dot] != '.' ? name.size() : dot;
    return name.substr(0, stem) + extension;
}

std::string SuggestNameFromText(const TDocument& doc, const std::string& defaultName, bool forTitle) {
    const TParagraph* paragraph = FirstParagraphWithText(doc);
    if (paragraph == nullptr) return defaultName;
    std::string name = TakeText(*paragraph, forTitle);
    if (forTitle) return name.empty() ? defaultName : name;
    name = Trimmed(name);
    return name.empty() ? defaultName : ChangeFileExt(name, ExtractFileExt(defaultName));
}

std::string MakeNewDocumentName(const std::string& defaultExtension,
                                const std::function<bool(const std::string&)>& isOpen) {
    TModelOptions& options = ModelOptions();
    const std::string folder = options.UseDocFolder() ? WithTrailingSlash(options.DocFolder()) : CurrentFolder();
    std::string name;
    // At most 50 documents are open, so one round of the counter always finds a free name.
    for (std::int32_t attempt = kNewDocIndexMin; attempt <= kNewDocIndexMax; ++attempt) {
        std::int32_t index = options.NewDocIndex();
        // A stored number out of range starts the round again at the minimum.
        if (index < kNewDocIndexMin || index > kNewDocIndexMax) index = kNewDocIndexMin;
        char number[8];
        std::snprintf(number, sizeof number, "%02d", static_cast<int>(index));
        name = folder + "Doc" + number + "." + defaultExtension;
        // The counter moves on before the name is tested, so a name in use is passed over: if
        // number 7 is open, the next attempt takes 8. A later call then continues after the number
        // used here. Without isOpen the first name is taken.
        options.SetNewDocIndex(NextNewDocIndex(index));
        if (!isOpen || !isOpen(name)) break;
    }
    return name;
}
