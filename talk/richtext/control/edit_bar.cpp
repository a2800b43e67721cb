/*
 * Turns a medium's record of integers into the capabilities and lock changes of an edit box, and
 * those capabilities into button states. Neither function keeps state, so the caller applies the
 * results.
 */
#include "richtext/control/edit_bar.h"

namespace richtext {

EditBarChange readEditBar(const EditCapabilities& current, const sdk::EditCapabilities& bar) {
    // Starting from the current capabilities lets the old picture allowance survive when the
    // record gives none.
    EditBarChange change{current, std::nullopt, std::nullopt};
    EditCapabilities& capabilities = change.capabilities;
    capabilities.wholeText = bar.wholeText != 0;
    capabilities.bold = bar.bold != 0;
    capabilities.italic = bar.italic != 0;
    capabilities.underline = bar.underline != 0;
    capabilities.sizes = bar.sizes != 0;
    capabilities.backColour = bar.backColour != 0;
    capabilities.textColour = bar.textColour != 0;
    capabilities.pictures = bar.pictures != 0;
    if (bar.pictures != 0 && bar.pictureAllowance != -1) {
        capabilities.pictureAllowance = bar.pictureAllowance;
    }
    // A record that leaves the lock as it is (-1) still names the text of a lock to come.
    if (bar.lock != 0) {
        // The conditional yields an optional string, so a null text sets the outer optional around
        // an empty inner one instead of leaving the outer one empty.
        change.lockText = bar.lockText != nullptr ? std::optional<std::string>(bar.lockText) : std::nullopt;
    }
    // 0 unlocks, 1 locks, and -1 leaves the optional empty.
    if (bar.lock != -1) {
        change.locked = bar.lock != 0;
    }
    return change;
}

std::array<EditBarButton, 11> editBarButtons(const EditCapabilities& capabilities) {
    return {{{"editbar-bold", capabilities.bold},
             {"editbar-italics", capabilities.italic},
             {"editbar-underline", capabilities.underline},
             {"editbar-sizeSmaller", capabilities.sizes},
             {"editbar-sizeNormal", capabilities.sizes},
             {"editbar-sizeLarger", capabilities.sizes},
             {"editbar-backcolor", capabilities.backColour},
             {"editbar-forecolor", capabilities.textColour},
             {"editbar-link", true},
             {"editbar-emoticon", true},
             {"editbar-images", capabilities.pictures}}};
}

}  // namespace richtext
