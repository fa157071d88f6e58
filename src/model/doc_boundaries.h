#pragma once
// Word, address and sentence boundaries at a document position. The letter
// test follows the language of each character; the address rule follows the
// "Treat Email Addresses And URLs As Words" option.
#include "model/doc_selection.h"

class TDocument;

TDocSelection WordAt(TDocument& doc, const TDocPosition& position);
TDocSelection AddressAt(TDocument& doc, const TDocPosition& position);
TDocSelection SentenceAt(TDocument& doc, const TDocPosition& position);
// Caret movement by words; at a paragraph's edge the move continues into the
// neighbouring paragraph (to its last word, or to its start).
TDocPosition WordLeft(TDocument& doc, const TDocPosition& position);
TDocPosition WordRight(TDocument& doc, const TDocPosition& position);
