/*
 * Holds the fixed data of the ten pages and decides from topic and entry names which of them a
 * request touches. Membership is worked out from the page names, and `showPlan` builds on it to
 * give one action per page without touching a window. Table, plan and page handlers share one
 * index, the value of `PageId`, so a new page goes in at the same place in each.
 */
#include "talk/features/prefs/page_table.h"

#include "base/ascii.h"

namespace talk::prefs {

using settings::SettingsGroup;

// Built on the first call and kept until the program ends, so references into it can be held.
const std::array<PageInfo, kPageCount>& pageTable() {
    static const std::array<PageInfo, kPageCount> table = {{
        {PageId::display, "Display", "Windows", 106, 203, SettingsGroup::Display,
         "Control formatting, timestamps, emoticons, and more."},
        {PageId::edit, "Edit", "Windows", 181, 198, SettingsGroup::Edit,
         "Tweak the behavior of your edit box here."},
        {PageId::fonts, "Fonts", "Windows", 191, 200, SettingsGroup::Fonts,
         "Font types, sizes, colors, and styles."},
        {PageId::messageHistory, "Message History", "Message History", 152, 202, SettingsGroup::Logging,
         "Configure message logging."},
        {PageId::colors, "Colors", "Windows", 155, 197, SettingsGroup::Colors,
         "Bind colors to particular message types here."},
        {PageId::windows, "Windows", "Windows", 164, 195, SettingsGroup::Windows,
         "Configure window basics (flashing/positioning/focus/etc) here."},
        {PageId::initial, "Initial", "Windows", 169, 201, SettingsGroup::InitialWindowSetup,
         "Manipulate how Velloran handles new windows, both in terms of where they go and how\nthey appear."},
        {PageId::wordMatching, "Word Matching", "Windows", 193, 209, std::nullopt,
         "Velloran can perform certain actions when it finds a particular word inside incoming text.\nThese "
         "can "
         "include highlighting, playing a sound, showing an alert, and many more."},
        {PageId::fileTransfer, "File Transfer", "File Transfer", 182, 199, SettingsGroup::FileTransfers,
         "Choose default download directories, configure privacy options, enable virus scanning\nand more."},
        {PageId::buddyIcons, "Buddy Icons", "Buddy Icons", 183, 196, SettingsGroup::BuddyIcons,
         "Find and choose a buddy icon; the whackier the better!"},
    }};
    return table;
}

const PageInfo& pageInfo(PageId id) {
    return pageTable()[static_cast<std::size_t>(id)];
}

std::optional<std::string_view> topicName(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= kTopics.size()) {
        return std::nullopt;
    }
    return kTopics[static_cast<std::size_t>(index)];
}

// Works by exclusion: an unknown or empty topic also counts as having entries.
bool topicHasEntries(std::string_view topic) {
    return !base::equalsFolded(topic, "Message History") && !base::equalsFolded(topic, "File Transfer") &&
           !base::equalsFolded(topic, "Buddy Icons");
}

// `page.topic` is not read here. "Fonts" is none of the three single-page names, so it belongs to
// "Windows"; "File Transfer" is one of them and matches only itself.
bool pageInTopic(const PageInfo& page, std::string_view topic) {
    // The single-page topics own the page of their name; "Windows" owns the seven others.
    return topicHasEntries(page.name) ? base::equalsFolded(topic, "Windows")
                                      : base::equalsFolded(page.name, topic);
}

// Showing "Fonts" in "Windows" gives show at index 2, hide for the topic's six other pages and
// leave at 3, 8 and 9. The topic is tested first, so an entry from elsewhere, such as "Buddy
// Icons" under "Windows", is left alone while all seven "Windows" pages are hidden.
std::array<PageAction, kPageCount> showPlan(bool show, std::string_view topic,
                                            std::optional<std::string_view> entry) {
    std::array<PageAction, kPageCount> plan{};
    for (std::size_t index = 0; index < kPageCount; ++index) {
        const PageInfo& page = pageTable()[index];
        if (!pageInTopic(page, topic)) {
            plan[index] = PageAction::leave;
        } else if (entry && base::equalsFolded(page.name, *entry)) {
            plan[index] = show ? PageAction::show : PageAction::hide;
        } else {
            plan[index] = PageAction::hide;
        }
    }
    return plan;
}

}  // namespace talk::prefs
