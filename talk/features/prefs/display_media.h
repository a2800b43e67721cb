#pragma once
/// The per-medium part of the "Display" page: the medium combo and the three display flags of
/// the record it shows ("Default" while "Apply to all mediums" is checked).

#include "talk/features/prefs/page_bindings.h"

namespace talk::prefs {

void fillDisplayMedia(PageContext& page);
void selectDisplayMedium(PageContext& page, int control);
void clickDisplayMedia(PageContext& page, int control);
/// The flags on screen into the record in force.
void storeDisplayMedia(PageContext& page);

}  // namespace talk::prefs
