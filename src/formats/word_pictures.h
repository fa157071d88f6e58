#pragma once
// The pictures of a Word file: a picture description (PICF) followed by a
// metafile, a bitmap or drawing records whose blip store entry holds the picture.
#include <cstdint>
#include <memory>
#include <span>

#include "formats/word_detection.h"
#include "model/doc_object.h"

// The picture described at `at` of `stream` ("Data" in Word 97, the main
// stream in Word 6); null when the model has no place for it, which the
// caller counts as lost data. A damaged description fails with an EGeneralError.
std::unique_ptr<TDocPicture> ReadWordPicture(TWordVersion version, std::span<const std::uint8_t> stream,
                                             std::uint32_t at);
