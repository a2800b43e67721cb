#pragma once
/// The "Colors" page: the skin's colours or the user's, and the user's colour of each kind of
/// line, listed by group and category. A chosen colour goes into the colour table at once.

#include <optional>
#include <string_view>
#include <vector>

#include "talk/core/settings/colour_table.h"
#include "talk/features/prefs/page_bindings.h"

namespace talk::prefs {

/// The group and category under which the tree lists an entry's category.
struct CategoryPlace {
    std::string_view group;
    std::string_view category;
};
CategoryPlace categoryPlace(settings::ColourCategory category);

/// The tree of the entries: each group and category once, the group or category seen last above
/// the ones before it, and the entries of a category in list order. An entry node's data is its
/// index in `entries`.
std::vector<TreeNode> colourTree(const std::vector<settings::ColourEntry>& entries);

void fillColors(PageContext& page);
void clickColors(PageContext& page, int control);
void storeColors(PageContext& page);
/// The swatch of the selected entry; none while the skin's colours are used or a heading is
/// selected.
std::optional<Swatch> colourSwatch(PageContext& page);

}  // namespace talk::prefs
