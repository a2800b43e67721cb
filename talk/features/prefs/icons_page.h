#pragma once
/// The "Buddy Icons" page: how received icons are accepted, and the user's own picture for each
/// connection (or one for all), told to the media as soon as it is chosen.

#include <string_view>

#include "talk/features/prefs/page_bindings.h"

namespace talk::prefs {

/// The page "Get More Buddy Icons..." opens.
inline constexpr std::string_view kMoreBuddyIconsAddress = "https://www.velloran.com/buddyicons/";
/// Where the preview is drawn, 48 × 48 pixels from this corner (dialog units).
inline constexpr int kPreviewLeft = 55;
inline constexpr int kPreviewTop = 64;
inline constexpr int kPreviewPixels = 48;

void fillIcons(PageContext& page);
void clickIcons(PageContext& page, int control);
void selectIcons(PageContext& page, int control);
void storeIcons(PageContext& page);

}  // namespace talk::prefs
