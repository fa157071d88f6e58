#pragma once
// A picture file put into a document at the caret, scaled down to fit the text
// area, as one "insert picture" operation.
#include <string>

class TOperationManager;

// Replaces the selection when `replaceSelection`. Message 210 when the file cannot
// be read, 280 when no picture decoder reads it; false then, and nothing changes.
bool InsertPictureFile(TOperationManager& history, const std::string& fileName, bool replaceSelection);
