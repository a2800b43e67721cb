#pragma once
/// `talk`'s ten preference pages as the host's preferences dialog sees them: their names, topics,
/// dialog templates, banners, descriptions and the settings group each one's Apply marks. The
/// table's order is the order of the page list and of Apply.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "talk/core/settings/talk_settings.h"

namespace talk::prefs {

enum class PageId : std::uint8_t {
    display,
    edit,
    fonts,
    messageHistory,
    colors,
    windows,
    initial,
    wordMatching,
    fileTransfer,
    buddyIcons,
};
inline constexpr std::size_t kPageCount = 10;

struct PageInfo {
    PageId id;
    std::string_view name;
    std::string_view topic;
    int dialogTemplate;
    int banner;
    /// The group Apply marks; none for "Word Matching", whose list edits mark it themselves.
    std::optional<settings::SettingsGroup> group;
    std::string_view description;
};

const std::array<PageInfo, kPageCount>& pageTable();
const PageInfo& pageInfo(PageId id);

/// The topics in the host's order.
inline constexpr std::array<std::string_view, 4> kTopics = {"Windows", "Message History", "File Transfer",
                                                            "Buddy Icons"};
/// The sub-entries of "Windows", in order; the page "Windows" is the topic's own.
inline constexpr std::array<std::string_view, 6> kWindowsEntries = {"Display", "Edit",    "Fonts",
                                                                    "Colors",  "Initial", "Word Matching"};

/// `getPrefName`: the topic at `index`, or nothing outside 0 to 3.
std::optional<std::string_view> topicName(int index);
/// Whether `getPrefEntries` lists the sub-entries for `topic`: every topic but the three that
/// are one page each.
bool topicHasEntries(std::string_view topic);
/// Whether a page belongs to a topic (names compared without regard to case).
bool pageInTopic(const PageInfo& page, std::string_view topic);

/// What `show` does to one page.
enum class PageAction { leave, hide, show };

/// For each page in table order, what a show request does: the entry's page is shown or hidden
/// with the flag, the topic's other pages are hidden, other topics' pages are left; a null entry
/// hides the whole topic.
std::array<PageAction, kPageCount> showPlan(bool show, std::string_view topic,
                                            std::optional<std::string_view> entry);

}  // namespace talk::prefs
