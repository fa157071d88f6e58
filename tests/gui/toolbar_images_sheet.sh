#!/bin/sh
# Builds tests/gui/toolbar_images_sheet.cpp against the picture sources and
# writes the contact sheets of all toolbar pictures to BUILD/gui-shots/toolbar-images-N.png.
# Usage: tests/gui/toolbar_images_sheet.sh [build folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$source/build}" && pwd)
mkdir -p "$build/gui-shots"
g++ -std=c++20 -fPIC -I"$source/src" "$here/toolbar_images_sheet.cpp" "$source"/src/shell/toolbar_button_images.cpp \
    "$source"/src/shell/toolbar_images_*.cpp -o "$build/toolbar_images_sheet" $(pkg-config --cflags --libs Qt6Widgets)
QT_QPA_PLATFORM=offscreen "$build/toolbar_images_sheet" "$source" "$build/gui-shots/toolbar-images"
ls "$build"/gui-shots/toolbar-images-*.png
