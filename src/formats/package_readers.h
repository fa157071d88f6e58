#pragma once
// The readers of the office package formats, which need no registering: the
// archive and XML libraries they stand on are always there.
#include "formats/format_catalog.h"
#include "formats/format_registry.h"

const TFormatReader& PackageReaderOf(TPackageFormat format);
