#pragma once
// A picture file opened as a document: a new document whose one centred paragraph
// holds the picture, scaled down to fit the text area of the page.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "model/doc_object.h"

class TDocument;

// Whether the file's extension is one of a picture file ("bmp", "emf", "wmf", "jpg",
// "gif", "png", "pcx", "tga", "ico", "cur", "ani"; in any case).
bool IsPictureFileName(const std::string& name);

// The picture of a file's bytes: PCX and Targa by their extension, the other kinds
// by their contents; when the extension's kind does not load, every other kind is
// tried. Raises EGeneralError (message 280 with `name`) when none loads.
std::unique_ptr<TDocPicture> LoadPictureFile(std::span<const std::uint8_t> data, const std::string& name,
                                             const TDocument& doc);

// Both scales become the largest percentage, at most 100, at which the picture fits
// the page's text area: a picture is never enlarged.
void FitPictureToTextArea(TDocPicture& picture, const TDocument& doc);

// Fills the new, empty `doc` with one centred paragraph holding `picture`.
void MakePictureDocument(TDocument& doc, std::unique_ptr<TDocPicture> picture);
