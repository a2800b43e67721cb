#pragma once
/// The "Message History" page: where logs go, how they are viewed, the history shown in new
/// message windows, and per medium which kinds of window are logged.

#include <array>
#include <string_view>

#include "talk/features/prefs/page_bindings.h"

namespace talk::prefs {

/// One "Automatically Log" item and the three flags it stands for.
struct LogChoice {
    std::string_view text;
    int queries;
    int channels;
    int consoles;
};
extern const std::array<LogChoice, 8> kLogChoices;

void fillHistory(PageContext& page);
void clickHistory(PageContext& page, int control);
void selectHistory(PageContext& page, int control);
void storeHistory(PageContext& page);

}  // namespace talk::prefs
