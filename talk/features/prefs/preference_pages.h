#pragma once
/// The owner of `talk`'s ten preference pages behind the preference exports: the topics and the
/// sub-entry list handed to the host, which page a show request shows or hides, and Apply, OK and
/// Cancel. The page windows themselves come through `PageWindows`, so that all of this is
/// decided without Windows.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/preference_records.h"
#include "talk/features/prefs/own_icon.h"
#include "talk/features/prefs/page_table.h"

namespace talk::prefs {

/// The page windows: Windows dialogs in `talk`, recordings in tests.
class PageWindows {
public:
    virtual ~PageWindows() = default;
    /// Makes the page's window inside the host's frame, filled from the settings, and shows it;
    /// false when none was made.
    virtual bool create(PageId page, sdk::WindowHandle parent) = 0;
    virtual void setVisible(PageId page, bool visible) = 0;
    /// Copies the page's controls into the settings and marks its group.
    virtual void store(PageId page) = 0;
    virtual void destroy(PageId page) = 0;
    /// The page's banner bitmap, owned by `talk`.
    virtual void* banner(PageId page) const = 0;
};

/// What a page remembers between its window's messages.
struct PageState {
    bool created = false;
    /// The medium entry whose values the controls show; -1 is the "Default" record.
    int firstSelection = -1;
    /// "Initial": the window type shown; -1 is type 0.
    int secondSelection = -1;
    bool fontChanged = false;
    /// "Buddy Icons": the connection combo's lines, and the picture file shown (empty: none).
    std::vector<ConnectionChoice> connections;
    std::string preview;
};

class PreferencePages {
public:
    /// `save` writes the marked settings groups (the settings writer).
    PreferencePages(PageWindows& windows, std::function<void()> save);
    PreferencePages(const PreferencePages&) = delete;
    PreferencePages& operator=(const PreferencePages&) = delete;
    /// Destroys the page windows that exist.
    ~PreferencePages();

    static int topicCount() { return static_cast<int>(kTopics.size()); }
    /// `getPrefName`: null outside 0 to 3.
    static const char* topicName(int index);
    /// `getPrefEntries`: the sub-entry list, or null for a topic that is one page.
    sdk::PrefEntryNode* entriesOf(std::string_view topic);

    /// `showPrefsPtr` (and `showPrefs` with a null block).
    void show(bool visible, sdk::WindowHandle parent, std::string_view topic, const char* entry,
              sdk::PrefInfoBlock* info);
    /// `prefApply`: every page that exists stores its controls, then the marked groups are written.
    void applyAll();
    /// `prefOk`.
    void ok();
    /// `prefCancel`: the page windows go; unapplied control values go with them.
    void destroyAll();

    PageState& state(PageId page) { return states_[static_cast<std::size_t>(page)]; }
    const PageState& state(PageId page) const { return states_[static_cast<std::size_t>(page)]; }

private:
    PageWindows& windows_;
    std::function<void()> save_;
    std::array<PageState, kPageCount> states_{};
    std::array<std::string, kWindowsEntries.size()> entryNames_{};
    std::array<sdk::PrefEntryNode, kWindowsEntries.size()> entries_{};
};

}  // namespace talk::prefs
