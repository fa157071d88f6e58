/*
 * Chooses a player by the kind of metafile the data show, for drawing, for checking and for making
 * a PNG. Data of another kind or an empty target draw nothing, without an error.
 */
#include "platform/metafile_player.h"

#include "platform/image_canvas.h"
#include "platform/metafile_records.h"
#include "platform/picture_format.h"
#include "platform/png_codec.h"

void PlayMetafile(TCanvas& canvas, std::span<const std::uint8_t> data, const TRect& target) {
    if (target.IsEmpty()) return;
    switch (SniffPictureFormat(data)) {
    case TPictureFormat::WinMetafile: PlayWindowsMetafile(canvas, data, target); break;
    case TPictureFormat::EnhMetafile: PlayEnhancedMetafile(canvas, data, target); break;
    default: break;
    }
}

bool IsPlayableMetafile(std::span<const std::uint8_t> data) {
    switch (SniffPictureFormat(data)) {
    // The records are only walked, not drawn; a single record that fits is enough.
    case TPictureFormat::WinMetafile: return !WindowsMetafileRecords(data).empty();
    case TPictureFormat::EnhMetafile: return !EnhancedMetafileRecords(data).empty();
    default: return false;
    }
}

std::vector<std::uint8_t> MetafileToPng(std::span<const std::uint8_t> data, int width, int height) {
    TImageCanvas image(width, height);
    // The fill comes first, so data that cannot be played still give a plain white PNG.
    image.FillRect(image.Bounds(), kWhite);
    PlayMetafile(image, data, image.Bounds());
    return EncodePng(image.ToPicture());
}
