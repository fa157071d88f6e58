#pragma once
// Turning the pictures and objects an RTF file holds into the document's objects.
#include <cstdint>

#include "formats/rtf_pictures.h"

class TDocument;

// Adds a picture, sized from its desired size (else its own size) and scaled
// as the file says, to the document's objects; returns its id.
std::int32_t AddRtfPicture(TDocument& doc, TRtfPicture&& picture);
// Adds an object that holds a result picture; returns its id.
std::int32_t AddRtfObject(TDocument& doc, TRtfObject&& object);
