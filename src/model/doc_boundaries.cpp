/*
 * Finds words, addresses and sentences at a document position by running the paragraph-level
 * functions of the same names on one paragraph's text and adding the paragraph index to the
 * result. Ranges stay inside that paragraph; only WordLeft and WordRight cross to a neighbour. The
 * option that treats addresses as words is read anew on each search that uses it.
 */
#include "model/doc_boundaries.h"

#include "model/document.h"
#include "model/model_options.h"
#include "model/paragraph_text.h"
#include "model/text_boundaries.h"

namespace {

TDocSelection InParagraph(std::int32_t parIndex, TCharRange r) {
    TDocSelection s;
    s.Start.ParIndex = s.End.ParIndex = parIndex;
    s.Start.CharIndex = r.From;
    s.End.CharIndex = r.To;
    return s;
}

TDocPosition At(std::int32_t parIndex, std::int32_t charIndex) {
    return {.ParIndex = parIndex, .CharIndex = charIndex};
}

}  // namespace

TDocSelection WordAt(TDocument& doc, const TDocPosition& position) {
    const TParagraphText text(doc.GetParagraphs(position.ParIndex));
    return InParagraph(position.ParIndex, WordAt(text, position.CharIndex, ModelOptions().AddressesAsWords()));
}

TDocSelection AddressAt(TDocument& doc, const TDocPosition& position) {
    const TParagraphText text(doc.GetParagraphs(position.ParIndex));
    return InParagraph(position.ParIndex, AddressAt(text, position.CharIndex));
}

TDocSelection SentenceAt(TDocument& doc, const TDocPosition& position) {
    const TParagraphText text(doc.GetParagraphs(position.ParIndex));
    return InParagraph(position.ParIndex, SentenceAt(text, position.CharIndex));
}

TDocPosition WordLeft(TDocument& doc, const TDocPosition& position) {
    std::int32_t par = position.ParIndex, index = position.CharIndex;
    if (index == 0) {
        if (par == 0) return At(0, 0);
        --par;
        // The search goes on from the last index of the paragraph before, so the caret moves to a
        // word there and not just to its end.
        index = doc.GetParagraphs(par).PlainLength() - 1;
    }
    const TParagraphText text(doc.GetParagraphs(par));
    return At(par, WordLeft(text, index, ModelOptions().AddressesAsWords()));
}

TDocPosition WordRight(TDocument& doc, const TDocPosition& position) {
    TParagraph& paragraph = doc.GetParagraphs(position.ParIndex);
    // With a PlainLength of 6, index 5 or more gives index 0 of the next paragraph, or index 5 in
    // the last one.
    if (position.CharIndex >= paragraph.PlainLength() - 1) {
        if (position.ParIndex == doc.ParagraphCount() - 1) return At(position.ParIndex, paragraph.PlainLength() - 1);
        return At(position.ParIndex + 1, 0);
    }
    const TParagraphText text(paragraph);
    return At(position.ParIndex, WordRight(text, position.CharIndex, ModelOptions().AddressesAsWords()));
}
