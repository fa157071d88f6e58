#pragma once
// Private to the canvases that draw through cairo: the surface and the drawing
// context they share. Nothing outside src/platform includes this.
#include <cairo.h>

#include "platform/decoded_picture.h"

struct TSurfacePainter {
    TSurfacePainter(cairo_surface_t* surface, bool raster);
    ~TSurfacePainter();
    TSurfacePainter(const TSurfacePainter&) = delete;
    TSurfacePainter& operator=(const TSurfacePainter&) = delete;

    cairo_surface_t* Surface = nullptr;
    cairo_t* Cr = nullptr;
    bool Raster = false;
};

// A picture as a cairo image with premultiplied alpha; `inverted` flips the colours.
cairo_surface_t* CreatePictureSurface(const TDecodedPicture& picture, bool inverted);
