#pragma once
/// The "Initial" page: per medium, whether new windows show or wait in the tray, and per window
/// type where they open, in which container and how transparent; and "C&lear Cache".

#include <array>
#include <string_view>

#include "talk/features/prefs/page_bindings.h"

namespace talk::prefs {

/// The window types the type combo offers, in its order.
struct WindowTypeChoice {
    std::string_view text;
    int type;
};
inline constexpr std::array<WindowTypeChoice, 3> kWindowTypeChoices = {{
    {"Status Windows", 1},
    {"Channel Windows", 3},
    {"Message Windows", 2},
}};
/// "100" to "10" % visible; item i stands for the transparency 10 × i.
inline constexpr int kTransparencySteps = 10;

void fillInitial(PageContext& page);
void clickInitial(PageContext& page, int control);
void selectInitial(PageContext& page, int control);
void storeInitial(PageContext& page);

}  // namespace talk::prefs
