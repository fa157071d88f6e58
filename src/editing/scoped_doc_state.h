#pragma once
// Sets (or clears) a document state flag for the length of a scope, popping
// exactly what it pushed on every way out.
#include "model/document.h"

class TScopedDocState {
public:
    TScopedDocState(TDocument& doc, int flag, bool set = true) : Doc_(doc) {
        if (set) Doc_.SetDocStateFlag(flag);
        else Doc_.ClearDocStateFlag(flag);
    }
    ~TScopedDocState() { Doc_.PopDocStateFlags(1); }
    TScopedDocState(const TScopedDocState&) = delete;
    TScopedDocState& operator=(const TScopedDocState&) = delete;

private:
    TDocument& Doc_;
};
