#pragma once
// The pictures of the toolbar commands, grouped as the menus group them.
#include <QPainter>
#include <span>

namespace toolbar_images {

struct TToolbarPicture {
    int Command;
    void (*Draw)(QPainter& p);
};

std::span<const TToolbarPicture> FilePictures();
std::span<const TToolbarPicture> EditPictures();
std::span<const TToolbarPicture> InsertPictures();
std::span<const TToolbarPicture> ToolPictures();
std::span<const TToolbarPicture> ViewPictures();
std::span<const TToolbarPicture> WindowPictures();
std::span<const TToolbarPicture> ParagraphPictures();
std::span<const TToolbarPicture> FontPictures();

}  // namespace toolbar_images
