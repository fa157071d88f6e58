#pragma once
// Putting a calculator function into the text: around the selection as its
// argument, or with empty parentheses at the caret, in one undoable operation.
#include <string>
#include <vector>

class TOperationManager;

struct TFunctionListEntry {
    int Number = 0;  // 1..93
    std::string Identifier;
    std::string Description;
};

// Every function, sorted by identifier without regard to case.
std::vector<TFunctionListEntry> FunctionList();

// With a selection, "Identifier(" goes before it and ")" after it (before the paragraph
// mark when the selection reaches it); without one, "Identifier()" with the caret
// between the parentheses.
bool InsertFunction(TOperationManager& history, int number);
