/*
 * Shrinks paragraph content while keeping enough to reverse it. Normalise compares the content
 * before and after and queues one span for each call that shortened it; Restore plays the queue
 * backwards and empties it. The spans are byte positions, so the content must not change between
 * the two calls.
 */
#include "editing/normalisation_record.h"

#include <algorithm>

#include "model/document.h"
#include "model/paragraph.h"

bool TNormalisationRecord::Normalise(TDocument& doc, std::int32_t par) {
    TParagraph& paragraph = doc.GetParagraphs(par);
    if (paragraph.IsNormalised()) return false;
    const TFlexibleString before = paragraph.Content();
    paragraph.NormaliseContent();
    const TFlexibleString& after = paragraph.Content();
    if (after.Length() == before.Length()) return false;
    // Normalising only deletes, so the bytes around the deletions are shared.
    const std::int32_t shorter = after.Length();
    // Head and tail frame a single span over all deletions: "aXbYc" turned into "abc" gives head 1
    // and tail 1, so Length is 1 for "b" and Bytes holds "XbY".
    std::int32_t head = 0;
    while (head < shorter && after[head] == before[head]) ++head;
    // The bound shorter - head stops the tail from counting bytes the head already took, as in
    // "aaa" to "aa".
    std::int32_t tail = 0;
    while (tail < shorter - head && after[shorter - 1 - tail] == before[before.Length() - 1 - tail]) ++tail;
    TDropped dropped;
    dropped.Par = par;
    dropped.At = head;
    dropped.Length = shorter - head - tail;
    dropped.Bytes.SetData(before.Data() + head, before.Length() - head - tail);
    Dropped_.push_back(std::move(dropped));
    return true;
}

bool TNormalisationRecord::Restore(TDocument& doc) {
    const bool any = !Dropped_.empty();
    // A second span for the same paragraph is measured in the content the first one left, so it
    // has to come off first.
    for (auto it = Dropped_.rbegin(); it != Dropped_.rend(); ++it) {
        TParagraph& paragraph = doc.GetParagraphs(it->Par);
        TFlexibleString content = paragraph.Content();
        content.Delete(it->At, it->Length);
        content.Insert(it->Bytes.Data(), it->Bytes.Length(), it->At);
        paragraph.SetContent(content);
    }
    Dropped_.clear();
    return any;
}

std::int64_t TNormalisationRecord::GetSize() const {
    std::int64_t size = static_cast<std::int64_t>(Dropped_.capacity() * sizeof(TDropped));
    for (const TDropped& dropped : Dropped_) size += dropped.Bytes.Capacity();
    return size;
}

bool NormaliseParagraphs(TDocument& doc, std::int32_t first, std::int32_t last) {
    last = std::min(last, doc.ParagraphCount() - 1);
    bool changed = false;
    for (std::int32_t par = std::max(0, first); par <= last; ++par) {
        TParagraph& paragraph = doc.GetParagraphs(par);
        const std::int32_t length = paragraph.Content().Length();
        paragraph.NormaliseContent();
        changed = changed || paragraph.Content().Length() != length;
    }
    return changed;
}
