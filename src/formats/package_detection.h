#pragma once
// Office documents told by what their ZIP package holds, whatever the file is
// called: Office Open XML by its main part "word/document.xml", OpenDocument
// text by its "mimetype" entry. Other ZIP archives are no document of ours.
#include <memory>
#include <optional>

#include "formats/format_catalog.h"
#include "formats/read_window.h"
#include "platform/zip_archive.h"

// The archive of the input the window reads (a file from its start, or the
// memory block); an EGeneralError when it is none or is damaged.
std::unique_ptr<TZipArchive> OpenPackage(const TReadWindow& window);

std::optional<TPackageFormat> PackageFormatOfArchive(const TZipArchive& archive);
// The package format of the input; none for anything but a package of ours. A
// damaged archive is known by the entries its first bytes hold.
std::optional<TPackageFormat> DetectPackageFormat(const TReadWindow& window);
