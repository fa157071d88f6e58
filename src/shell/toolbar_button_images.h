#pragma once
// The toolbar buttons' 16 x 16 pictures, drawn by the program itself at the
// screen's scale: a picture of its own for every command of the toolbar image
// list, the first letter of its caption on a tile for any other; in the normal
// look and in the greyed one of a disabled button.
#include <QIcon>
#include <QImage>
#include <string>

inline constexpr int kToolbarImageSize = 16;

// The picture of command `id` at `scale` (1 or 2); `grayed` gives the disabled look.
QImage ToolbarButtonImage(int id, const std::string& caption, int scale, bool grayed);
// Both looks at 1x and 2x.
QIcon ToolbarButtonIcon(int id, const std::string& caption);
