/*
 * Compresses 32-bit pixel words into a JPEG held in memory. EncodeJpeg checks the size and the
 * pixel count first, because the row loop in Compress indexes the pixels without checks of its
 * own. A libjpeg error during compression jumps back into Compress, which returns false, and the
 * message left in the shared state becomes the picture error.
 */
#include "platform/jpeg_encoder.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "platform/jpeg_error.h"

namespace {

// Everything that needs freeing lives here, outside the function that calls setjmp.
struct TJpegCompress {
    TJpegError Error;
    jpeg_compress_struct Info;
    // Null makes jpeg_mem_dest allocate the buffer itself; it comes from malloc and is the
    // caller's to release, hence the free in the destructor.
    unsigned char* Out = nullptr;
    unsigned long Size = 0;

    TJpegCompress() {
        std::memset(&Error, 0, sizeof Error);
        Info.err = jpeg_std_error(&Error.Manager);
        Error.Manager.error_exit = OnJpegError;
        jpeg_create_compress(&Info);
    }
    ~TJpegCompress() {
        jpeg_destroy_compress(&Info);
        std::free(Out);
    }
    TJpegCompress(const TJpegCompress&) = delete;
    TJpegCompress& operator=(const TJpegCompress&) = delete;
};

bool Compress(TJpegCompress& c, const TDecodedPicture& picture, int quality) {
    jpeg_compress_struct& info = c.Info;
    if (setjmp(c.Error.Jump)) return false;
    jpeg_mem_dest(&info, &c.Out, &c.Size);
    info.image_width = JDIMENSION(picture.Width);
    info.image_height = JDIMENSION(picture.Height);
    // 0xAARRGGBB words are blue, green, red, alpha bytes in memory.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    // The defaults depend on the input colour space, so that is set first; they also pick a
    // quality, so jpeg_set_quality has to follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows lie without padding: in a picture 100 wide, row 2 starts at pixel 200. The cast is
        // needed because libjpeg's row type is not const.
        const std::uint32_t* row = &picture.Pixels[std::size_t(info.next_scanline) * std::size_t(picture.Width)];
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(row))};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const TDecodedPicture& picture, int quality) {
    CheckPictureSize(picture.Width, picture.Height, "JPEG picture");
    if (picture.Pixels.size() != std::size_t(picture.Width) * std::size_t(picture.Height))
        RaisePictureError("JPEG picture", "pixel count does not match the picture size");
    TJpegCompress c;
    if (!Compress(c, picture, quality)) RaisePictureError("JPEG picture", c.Error.Message);
    return {c.Out, c.Out + c.Size};
}
