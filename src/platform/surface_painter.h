#pragma once
// Private to the image canvas, which draws through cairo: its surface and
// drawing context. Nothing outside src/platform includes this.
#include <cairo.h>

#include "platform/decoded_picture.h"

struct TSurfacePainter {
    explicit TSurfacePainter(cairo_surface_t* surface);
    ~TSurfacePainter();
    TSurfacePainter(const TSurfacePainter&) = delete;
    TSurfacePainter& operator=(const TSurfacePainter&) = delete;

    cairo_surface_t* Surface = nullptr;
    cairo_t* Cr = nullptr;
};

// A picture as a cairo image with premultiplied alpha.
cairo_surface_t* CreatePictureSurface(const TDecodedPicture& picture);
