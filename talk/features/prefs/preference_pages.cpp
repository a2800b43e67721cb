/*
 * Keeps one `PageState` per page and turns the host's show, apply, OK and cancel requests into
 * calls on `PageWindows`. A window is made on the first request that shows its page, then hidden
 * and shown again until `destroyAll`. The `created` flag decides which pages are stored, hidden or
 * destroyed, so it has to match the windows that exist.
 */
#include "talk/features/prefs/preference_pages.h"

#include "sdk/host_request.h"

namespace talk::prefs {

// The nodes point at each other and into `entryNames_`, so the list handed to the host is valid
// only while this object lives, and the names must not change after this loop.
PreferencePages::PreferencePages(PageWindows& windows, std::function<void()> save)
    : windows_(windows), save_(std::move(save)) {
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        entryNames_[index] = kWindowsEntries[index];
        entries_[index].name = entryNames_[index].c_str();
        entries_[index].previous = index > 0 ? &entries_[index - 1] : nullptr;
        entries_[index].next = index + 1 < entries_.size() ? &entries_[index + 1] : nullptr;
    }
}

// Calls into `windows_`, which therefore has to outlive this object.
PreferencePages::~PreferencePages() {
    destroyAll();
}

const char* PreferencePages::topicName(int index) {
    const std::optional<std::string_view> name = prefs::topicName(index);
    return name ? name->data() : nullptr;  // the table's texts are literals
}

sdk::PrefEntryNode* PreferencePages::entriesOf(std::string_view topic) {
    return topicHasEntries(topic) ? &entries_.front() : nullptr;
}

void PreferencePages::show(bool visible, sdk::WindowHandle parent, std::string_view topic, const char* entry,
                           sdk::PrefInfoBlock* info) {
    const std::optional<std::string_view> named =
        entry != nullptr ? std::optional<std::string_view>(entry) : std::nullopt;
    const std::array<PageAction, kPageCount> plan = showPlan(visible, topic, named);
    for (std::size_t index = 0; index < kPageCount; ++index) {
        const PageInfo& page = pageTable()[index];
        PageState& pageState = states_[index];
        switch (plan[index]) {
            case PageAction::leave:
                break;
            case PageAction::hide:
                if (pageState.created) {
                    windows_.setVisible(page.id, false);
                }
                break;
            case PageAction::show:
                // Filled before the window is made, so the block holds the page's texts and banner
                // even if `create` fails.
                if (info != nullptr) {
                    sdk::copyName(info->pageName, page.name);
                    sdk::copyName(info->description, page.description);
                    info->banner = windows_.banner(page.id);
                }
                if (!pageState.created) {
                    // Cleared before `create`, so a change flagged while the window is being made
                    // is kept.
                    pageState.fontChanged = false;
                    // After a failure the flag stays false, and the next show request tries again.
                    pageState.created = windows_.create(page.id, parent);
                } else {
                    windows_.setVisible(page.id, true);
                }
                break;
        }
    }
}

void PreferencePages::applyAll() {
    for (const PageInfo& page : pageTable()) {
        // "Word Matching" has no group and a null store handler, so it is passed over.
        if (state(page.id).created && page.group) {
            windows_.store(page.id);
        }
    }
    // Runs once after all stores, even when no page was open.
    if (save_) {
        save_();
    }
}

void PreferencePages::ok() {
    applyAll();
    destroyAll();
}

// Can be called repeatedly: after `ok`, the destructor finds no flag set and does nothing.
void PreferencePages::destroyAll() {
    for (const PageInfo& page : pageTable()) {
        PageState& pageState = state(page.id);
        if (pageState.created) {
            windows_.destroy(page.id);
            pageState.created = false;
        }
    }
}

}  // namespace talk::prefs
