#pragma once
// Names proposed for documents: from their text, and for new untitled ones.
#include <functional>
#include <string>

class TDocument;

// The first words of the first paragraph with text, up to a sentence end.
// For a title the text is taken as it stands; for a file name characters not
// allowed in file names become spaces, at most 100 are taken, the result is
// trimmed and given the extension of `defaultName`. `defaultName` when there is no text.
std::string SuggestNameFromText(const TDocument& doc, const std::string& defaultName, bool forTitle);

// "DocNN.<extension>" in the document folder (when the options say so) or the
// current folder; NN is the options' counter, which runs 1..99 and wraps to 1.
// Names for which `isOpen` answers true are skipped.
std::string MakeNewDocumentName(const std::string& defaultExtension,
                                const std::function<bool(const std::string&)>& isOpen);

// The name with its extension (from the last '.' of the last path element) replaced by `extension`.
std::string ChangeFileExt(const std::string& name, const std::string& extension);
// The extension of the last path element including its '.', or "".
std::string ExtractFileExt(const std::string& name);
