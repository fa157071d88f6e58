#pragma once
// The small picture of a file's type that a document bar button shows beside
// its name: the desktop's icon for the type when its icon theme has one, else
// a page of our own whose colours tell the common types apart, so that no
// button is ever blank.
#include <QIcon>
#include <QImage>
#include <QString>
#include <string>

inline constexpr int kFileTypeGlyphSize = 16;

// `onDisk` false (an untitled document, a file not yet saved): the type is
// judged by the name alone; else by the name and the content.
QIcon FileTypeGlyph(const std::string& fileName, bool onDisk);
// The type's name the glyph is chosen for ("application/rtf", "text/plain").
QString FileTypeName(const std::string& fileName, bool onDisk);
// Our own page for a type, at `scale` (1 or 2) times 16 x 16.
QImage OwnFileTypeImage(const QString& typeName, int scale);
