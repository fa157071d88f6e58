/*
 * Holds the flags as one bit set and lets callers undo their changes through a stack. Set and
 * Clear save the flag's old value before changing it, and Pop writes saved values back. Whoever
 * stacks n changes must therefore pop n entries afterwards.
 */
#include "model/doc_state.h"

#include <string>

#include "foundation/errors.h"

namespace {

constexpr std::int32_t kNumberMask = 0x7F;
constexpr std::int32_t kPreviousValueBit = 1 << 16;

bool IsFlag(int n) { return n >= 0 && n < kDocStateFlagCount; }

}  // namespace

bool TDocStateFlags::Has(int n) const { return IsFlag(n) && (Flags_ >> n) & 1; }

void TDocStateFlags::Include(int n) {
    if (IsFlag(n)) Flags_ |= TDocStates{1} << n;
}

void TDocStateFlags::Exclude(int n) {
    if (IsFlag(n)) Flags_ &= ~(TDocStates{1} << n);
}

void TDocStateFlags::Push(int n) {
    // A number beyond 7 bits would come back as a different flag when popped.
    if (n < 0 || n > kNumberMask)
        throw EGeneralError("Invalid DocState flag number " + std::to_string(n) +
                            " - TDocument.SetDocStateFlag");
    // Flag 3, when on, is stored as 65536 + 3 = 65539, and when off as 3.
    Stack_.push_back(n | (Has(n) ? kPreviousValueBit : 0));
}

void TDocStateFlags::Set(int n) {
    Push(n);
    Include(n);
}

void TDocStateFlags::Clear(int n) {
    Push(n);
    Exclude(n);
}

void TDocStateFlags::SetMany(TDocStates flags) {
    for (int n = 0; n < kDocStateFlagCount; ++n)
        if ((flags >> n) & 1) Set(n);
}

void TDocStateFlags::Pop(int count) {
    if (count <= 0) return;
    if (Stack_.size() < static_cast<std::size_t>(count))
        throw EGeneralError(
            "Attempt to pop DocState flag from empty DocStateFlagStack - TDocument.PopDocStateFlags");
    // Newest first matters when a flag was stacked twice: its oldest entry is restored last, so
    // that value stays.
    for (int i = 0; i < count; ++i) {
        const std::int32_t entry = Stack_.back();
        Stack_.pop_back();
        const int n = entry & kNumberMask;
        if (entry & kPreviousValueBit) Include(n);
        else Exclude(n);
    }
}
