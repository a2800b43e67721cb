#pragma once
/// The edit bar's rules: what a medium's edit-bar record makes of the edit box (the formatting it
/// allows, the lock and its text) and which of the bar's buttons that leaves enabled. The dialogs
/// its colour and picture buttons open are in edit_bar_dialogs.h.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "richtext/edit/edit_text.h"
#include "sdk/window_records.h"

namespace richtext {

struct EditBarChange {
    EditCapabilities capabilities;
    std::optional<bool> locked;  ///< none: the lock stays as it is
    std::optional<std::optional<std::string>>
        lockText;  ///< none: the text stays; an empty inner one: the default text
};

/// The box's capabilities after the medium's record: the allowance of pictures is kept when the
/// record leaves it (-1) or allows no pictures at all.
EditBarChange readEditBar(const EditCapabilities& current, const sdk::EditCapabilities& bar);

struct EditBarButton {
    std::string_view name;
    bool enabled = false;
};

/// Every button of the bar, enabled by what the box may format; the link and emoticon buttons
/// always are.
std::array<EditBarButton, 11> editBarButtons(const EditCapabilities& capabilities);

}  // namespace richtext
