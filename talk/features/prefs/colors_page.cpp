/*
 * Shows the colour entries as a tree of groups and categories and lets the user change the colour
 * of the selected one. colourTree gives each entry node its index in the colour table, and
 * selectedEntry turns the tree's selection back into that entry, so the table must keep its order
 * while the tree is shown. A picked colour is written to the table by clickColors, whereas the
 * skin checkbox reaches the settings only through storeColors.
 */
#include "talk/features/prefs/colors_page.h"

#include <algorithm>
#include <array>

#include "talk/features/prefs/page_control_ids.h"

namespace talk::prefs {
namespace {

using settings::ColourCategory;
using settings::ColourEntry;

// Indexed by the numeric value of ColourCategory, so the rows must stay in the order of that
// enumeration.
constexpr std::array<CategoryPlace, 11> kPlaces = {{
    {"IRC", "Notice"},
    {"IRC", "Nicks"},
    {"IRC", "Text"},
    {"IRC", "Join"},
    {"IRC", "Quit"},
    {"IRC", "Other"},
    {"IRC", "Unknown"},
    {"IRC", "Server Messages"},
    {"IRC", "Error Messages"},
    {"Instant Messaging", "IM Messages"},
    {"IRC", "DCC"},
}};
constexpr DialogRect kSwatch = {14, 222, 64, 236};
constexpr int kEntryControls[] = {COLORS_TREE_LABEL, COLORS_TREE, COLORS_SWATCH_FRAME, COLORS_CHOOSE};

void enableEntries(PageControls& controls, bool on) {
    for (const int control : kEntryControls) {
        controls.enable(control, on);
    }
}

// The pointer leads into the colour table itself, so writing through it changes the table. It is
// null when nothing or a heading is selected, or when the index is past the end.
ColourEntry* selectedEntry(PageContext& page) {
    auto& entries = page.services->colours().entries();
    const std::optional<std::size_t> index = page.controls.treeSelection(COLORS_TREE);
    return index && *index < entries.size() ? &entries[*index] : nullptr;
}

/// Tree building: headings are kept in the order they are shown, each new one first.
struct CategoryBranch {
    std::string_view name;
    std::vector<std::size_t> entries;
};
struct GroupBranch {
    std::string_view name;
    std::vector<CategoryBranch> categories;
};

template <class Branch>
Branch& branchNamed(std::vector<Branch>& branches, std::string_view name) {
    const auto found = std::find_if(branches.begin(), branches.end(),
                                    [&](const Branch& branch) { return branch.name == name; });
    if (found != branches.end()) {
        return *found;
    }
    // A new branch goes to the front, which moves the others; a reference returned earlier from
    // the same vector is no longer valid then.
    return *branches.insert(branches.begin(), Branch{name, {}});
}

}  // namespace

CategoryPlace categoryPlace(ColourCategory category) {
    const auto index = static_cast<std::size_t>(category);
    // A value beyond the table is listed under the place of Unknown.
    return index < kPlaces.size() ? kPlaces[index]
                                  : kPlaces[static_cast<std::size_t>(ColourCategory::Unknown)];
}

std::vector<TreeNode> colourTree(const std::vector<ColourEntry>& entries) {
    std::vector<GroupBranch> groups;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const CategoryPlace place = categoryPlace(entries[index].category);
        // Entries placed under Notice, IM Messages and Join, in that order, give the groups
        // "Instant Messaging", "IRC", and within "IRC" the categories "Join", "Notice".
        branchNamed(branchNamed(groups, place.group).categories, place.category).entries.push_back(index);
    }
    std::vector<TreeNode> nodes;
    for (const GroupBranch& group : groups) {
        // A parent's index is its position in nodes, taken just before it is added. Parents
        // therefore always precede their children, which setTree relies on.
        const int groupNode = static_cast<int>(nodes.size());
        nodes.push_back({std::string(group.name), -1, std::nullopt});
        for (const CategoryBranch& category : group.categories) {
            const int categoryNode = static_cast<int>(nodes.size());
            nodes.push_back({std::string(category.name), groupNode, std::nullopt});
            for (const std::size_t entry : category.entries) {
                nodes.push_back({entries[entry].text, categoryNode, entry});
            }
        }
    }
    return nodes;
}

void fillColors(PageContext& page) {
    const bool useSkin = page.settings.useSkinColours != 0;
    page.controls.setChecked(COLORS_USE_SKIN, useSkin);
    enableEntries(page.controls, !useSkin);
    page.controls.setTree(COLORS_TREE, colourTree(page.services->colours().entries()));
}

void clickColors(PageContext& page, int control) {
    if (control == COLORS_USE_SKIN) {
        // The box is read after its change: ticked means the skin's colours, so the tree and the
        // choose button are disabled. The repaint lets the swatch follow.
        enableEntries(page.controls, !page.controls.checked(COLORS_USE_SKIN));
        page.controls.repaint();
        return;
    }
    if (control != COLORS_CHOOSE) {
        return;
    }
    ColourEntry* entry = selectedEntry(page);
    if (entry == nullptr) {
        return;
    }
    const std::optional<ChosenColour> chosen =
        page.pickers->chooseColour(Rgb{entry->red, entry->green, entry->blue}, ColourBox::none);
    if (!chosen) {
        return;
    }
    entry->red = chosen->colour.red;
    entry->green = chosen->colour.green;
    entry->blue = chosen->colour.blue;
    // Set for any confirmed choice, even one equal to the old colour; a cancelled box returns
    // above and leaves the entry alone.
    entry->changed = true;
    page.controls.repaint();
}

void storeColors(PageContext& page) {
    page.settings.useSkinColours = page.controls.checked(COLORS_USE_SKIN) ? 1 : 0;
    settings::markDirty(page.dirty, settings::SettingsGroup::Colors);
}

std::optional<Swatch> colourSwatch(PageContext& page) {
    if (page.controls.checked(COLORS_USE_SKIN)) {
        return std::nullopt;
    }
    const ColourEntry* entry = selectedEntry(page);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return Swatch{kSwatch, Rgb{entry->red, entry->green, entry->blue}, {}};
}

}  // namespace talk::prefs
