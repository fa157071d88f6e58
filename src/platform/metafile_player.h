#pragma once
// Drawing Windows metafiles and enhanced metafiles: the pictures other word
// processors embed. A picture is drawn into a rectangle of the canvas at
// whatever scale that gives, and never outside it.
//
// Metafiles come from documents and are not trusted: a record that does not
// fit its data ends the picture, a record whose contents are short or
// inconsistent is skipped, and what was drawn before stays drawn.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/canvas.h"

// Either kind, told apart by its first bytes; other data draws nothing.
void PlayMetafile(TCanvas& canvas, std::span<const std::uint8_t> data, const TRect& target);
void PlayWindowsMetafile(TCanvas& canvas, std::span<const std::uint8_t> data, const TRect& target);
void PlayEnhancedMetafile(TCanvas& canvas, std::span<const std::uint8_t> data, const TRect& target);

// Whether the data are a metafile of either kind whose records can be walked,
// so that playing it draws the picture rather than nothing at all.
bool IsPlayableMetafile(std::span<const std::uint8_t> data);

// The metafile drawn on white at width x height pixels, as a PNG file.
std::vector<std::uint8_t> MetafileToPng(std::span<const std::uint8_t> data, int width, int height);
