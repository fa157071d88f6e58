#include "platform/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kGifName = "GIF picture";

struct TMemoryInput {
    std::span<const std::uint8_t> Data;
    std::size_t Pos = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* input = static_cast<TMemoryInput*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(count, 0)), input->Data.size() - input->Pos);
    if (n > 0) std::memcpy(out, input->Data.data() + input->Pos, n);
    input->Pos += n;
    return int(n);
}

struct TGifFile {
    GifFileType* File = nullptr;
    ~TGifFile() {
        if (File) DGifCloseFile(File, nullptr);
    }
};

[[noreturn]] void RaiseGifError(int code) {
    const char* text = GifErrorString(code);
    RaisePictureError(kGifName, text ? text : "decoding failed");
}

void Check(GifFileType* gif, int result) {
    if (result != GIF_OK) RaiseGifError(gif->Error);
}

// Reads one extension before the first frame; a graphic control extension (whose
// first block holds the flags) gives the transparent colour index, -1 for none.
int ReadExtension(GifFileType* gif, int transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    Check(gif, DGifGetExtension(gif, &code, &block));
    if (block && code == GRAPHICS_EXT_FUNC_CODE) {
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent = control.TransparentColor;
    }
    while (block) Check(gif, DGifGetExtensionNext(gif, &block));
    return transparent;
}

// The frame's rows in the order they are stored: interlaced frames store every
// eighth row from 0, every eighth from 4, every fourth from 2, then every second from 1.
std::vector<int> StoredRowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(std::size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
    return order;
}

// One LZW code of at least 3 bits stands for at most 4096 pixels, which bounds
// what the rest of the file can describe.
void CheckFrameFits(const GifImageDesc& desc, const TMemoryInput& input) {
    CheckPictureSize(desc.Width, desc.Height, kGifName);
    const std::uint64_t codes = std::uint64_t(input.Data.size() - input.Pos) * 8 / 3;
    if (std::uint64_t(desc.Width) * std::uint64_t(desc.Height) > codes * 4096)
        RaisePictureError(kGifName, "the frame's data is truncated");
}

TDecodedPicture ReadFrame(GifFileType* gif, int transparent) {
    Check(gif, DGifGetImageDesc(gif));
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map) RaisePictureError(kGifName, "the frame has no colour table");
    CheckFrameFits(desc, *static_cast<const TMemoryInput*>(gif->UserData));
    // A logical screen smaller than the frame (some writers leave it 0) grows to hold it.
    const std::int64_t width = std::max<std::int64_t>(gif->SWidth, std::int64_t(desc.Left) + desc.Width);
    const std::int64_t height = std::max<std::int64_t>(gif->SHeight, std::int64_t(desc.Top) + desc.Height);
    TDecodedPicture picture = MakePicture(width, height, map->BitsPerPixel, kGifName, 0);
    picture.HasAlpha = true;
    std::vector<GifPixelType> line(std::size_t(desc.Width));
    for (int y : StoredRowOrder(desc.Height, desc.Interlace)) {
        Check(gif, DGifGetLine(gif, line.data(), desc.Width));
        for (int x = 0; x < desc.Width; ++x) {
            const int index = line[std::size_t(x)];
            std::uint32_t colour = 0;
            if (index != transparent) {
                colour = MakeRgb(0, 0, 0);
                if (index < map->ColorCount) {
                    const GifColorType& c = map->Colors[index];
                    colour = MakeRgb(c.Red, c.Green, c.Blue);
                }
            }
            picture.Pixel(desc.Left + x, desc.Top + y) = colour;
        }
    }
    return picture;
}

}  // namespace

TDecodedPicture DecodeGif(std::span<const std::uint8_t> data) {
    TMemoryInput input{data};
    int error = 0;
    TGifFile gif;
    gif.File = DGifOpen(&input, ReadFromMemory, &error);
    if (!gif.File) RaiseGifError(error);
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        Check(gif.File, DGifGetRecordType(gif.File, &type));
        if (type == IMAGE_DESC_RECORD_TYPE) return ReadFrame(gif.File, transparent);
        if (type == EXTENSION_RECORD_TYPE)
            transparent = ReadExtension(gif.File, transparent);
        else if (type == TERMINATE_RECORD_TYPE)
            RaisePictureError(kGifName, "the file holds no frame");
    }
}
