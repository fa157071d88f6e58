#pragma once
// What the editing commands keep on a document between the preparation of an
// insertion and the insertion itself, and the name a command asks for.
#include <cstdint>

#include "model/char_format.h"

struct TEditState {
    // Attributes in force just before the insertion point, those the inserted
    // text gets, and those in force just after the point.
    TCharFormatingState Before;
    TCharFormatingState Inserted;
    TCharFormatingState After;
    // One-shot operation name for the next recorded edit; -1 = none.
    std::int32_t NameOverride = -1;
};
