#pragma once
/// The "Fonts" page: the default font of each medium (or of all), its face, size, style and two
/// colours, each with a box saying whether it is sent with a message.

#include <vector>

#include "talk/features/prefs/page_bindings.h"

namespace talk::prefs {

void fillFonts(PageContext& page);
void clickFonts(PageContext& page, int control);
void selectFonts(PageContext& page, int control);
/// Apply: the controls into the record in force; "Font" is told while the font-changed flag is set.
void storeFonts(PageContext& page);
/// The foreground and background swatches of the record in force (none without one).
std::vector<Swatch> fontSwatches(PageContext& page);

}  // namespace talk::prefs
