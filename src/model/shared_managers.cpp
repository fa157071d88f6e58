#include "model/shared_managers.h"

#include "model/color_manager.h"
#include "model/font_manager.h"
#include "model/kerning_pairs.h"
#include "model/measurements.h"
#include "model/style_manager.h"
#include "platform/code_pages.h"

void CreateSharedManagers() {
    // The font manager registers its fonts in the system's default character set.
    AnsiCodePage();
    FontManager();
    ColorManager();
    KerningPairsManager();
    MeasurementsManager();
    StyleManager();
}
