// The preference pages as the host drives them: topics, sub-entries, which pages a show request
// shows, fills into the info block or hides, and what Apply, OK and Cancel do to them.
#include "talk/features/prefs/preference_pages.h"

#include <gtest/gtest.h>

namespace talk::prefs {
namespace {

// Takes the place of the real page windows and records what `PreferencePages` asks of them, so
// these tests run without a dialog or a message loop.
struct RecordingWindows : PageWindows {
    bool create(PageId page, sdk::WindowHandle parent) override {
        // The fixture passes the recorder's own address as the frame handle, which checks that the
        // parent is handed through unchanged.
        EXPECT_EQ(parent, this);
        created.push_back(page);
        visible[page] = true;
        return true;
    }
    void setVisible(PageId page, bool shown) override { visible[page] = shown; }
    void store(PageId page) override { stored.push_back(page); }
    void destroy(PageId page) override {
        destroyed.push_back(page);
        // Erasing the page makes a later `visible[page]` read as false, like a page that was never
        // made.
        visible.erase(page);
    }
    // Returns the table's banner number dressed up as a pointer, so a test can tell which banner
    // was asked for without loading a bitmap. It must not be dereferenced.
    void* banner(PageId page) const override { return reinterpret_cast<void*>(pageInfo(page).banner); }

    std::vector<PageId> created, stored, destroyed;
    std::map<PageId, bool> visible;
};

class PreferencePagesTest : public ::testing::Test {
protected:
    void show(bool flag, const char* topic, const char* entry, sdk::PrefInfoBlock* info = nullptr) {
        pages.show(flag, &windows, topic, entry, info);
    }
    RecordingWindows windows;
    int saves = 0;
    // Declared after `windows` and `saves`, because it is built with a reference to the first and
    // its callback counts in the second.
    PreferencePages pages{windows, [this] { ++saves; }};
};

TEST_F(PreferencePagesTest, OffersFourTopicsAndSixEntriesUnderWindows) {
    EXPECT_EQ(PreferencePages::topicCount(), 4);
    EXPECT_STREQ(PreferencePages::topicName(0), "Windows");
    EXPECT_STREQ(PreferencePages::topicName(3), "Buddy Icons");
    EXPECT_EQ(PreferencePages::topicName(4), nullptr);
    EXPECT_EQ(PreferencePages::topicName(-1), nullptr);

    // A known topic without sub-entries gives null, and its name is matched without regard to
    // case. A name that is no topic gets the "Windows" list instead, as the last check shows.
    EXPECT_EQ(pages.entriesOf("file transfer"), nullptr);
    EXPECT_EQ(pages.entriesOf("Message History"), nullptr);
    std::vector<std::string> names;
    const sdk::PrefEntryNode* previous = nullptr;
    for (const sdk::PrefEntryNode* node = pages.entriesOf("Windows"); node != nullptr; node = node->next) {
        // Walks forward while checking the back links; the first node must have a null `previous`.
        EXPECT_EQ(node->previous, previous);
        names.emplace_back(node->name);
        previous = node;
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Display", "Edit", "Fonts", "Colors", "Initial", "Word Matching"}));
    EXPECT_EQ(pages.entriesOf("anything"), pages.entriesOf("Windows"));
}

TEST_F(PreferencePagesTest, ShowingAnEntryFillsTheBlockAndHidesTheRestOfItsTopicOnly) {
    show(true, "Message History", "Message History");
    show(true, "Windows", "Display");
    sdk::PrefInfoBlock info{};
    // A marker value: filling the block must leave this field as the caller set it.
    info.reserved = 77;
    // Lower-case names are accepted, but the block gets the spelling of the page table.
    show(true, "windows", "fonts", &info);
    EXPECT_STREQ(info.pageName, "Fonts");
    EXPECT_STREQ(info.description, "Font types, sizes, colors, and styles.");
    EXPECT_EQ(info.banner, reinterpret_cast<void*>(200));
    EXPECT_EQ(info.reserved, 77);
    EXPECT_TRUE(windows.visible[PageId::fonts]);
    EXPECT_FALSE(windows.visible[PageId::display]);
    EXPECT_TRUE(windows.visible[PageId::messageHistory]);  // another topic's page stays

    sdk::PrefInfoBlock untouched{};
    // A hide request must not write to the block, even when one is passed.
    show(false, "Windows", "Fonts", &untouched);
    EXPECT_FALSE(windows.visible[PageId::fonts]);
    EXPECT_EQ(untouched.pageName[0], '\0');

    show(true, "Windows", "Fonts");  // made once, then only shown again
    EXPECT_EQ(windows.created, (std::vector<PageId>{PageId::messageHistory, PageId::display, PageId::fonts}));
    EXPECT_TRUE(windows.visible[PageId::fonts]);

    show(true, "Windows", nullptr);  // no entry: the whole topic hides
    EXPECT_FALSE(windows.visible[PageId::fonts]);
    show(true, "Windows", "Windows");
    EXPECT_TRUE(windows.visible[PageId::windows]);
    // An unknown entry acts like a null one: the page of the topic that was showing is hidden and
    // nothing takes its place.
    show(true, "Windows", "No Such Page");
    EXPECT_FALSE(windows.visible[PageId::windows]);
}

TEST_F(PreferencePagesTest, ApplyStoresTheMadePagesInTableOrderAndCancelDropsThem) {
    // With no page made there is nothing to store, but the settings are still saved.
    pages.applyAll();
    EXPECT_TRUE(windows.stored.empty());
    EXPECT_EQ(saves, 1);

    // The pages are made in a different order from the table, so the expected order below can come
    // from the table alone.
    show(true, "Buddy Icons", "Buddy Icons");
    show(true, "Windows", "Word Matching");  // has no store
    show(true, "Windows", "Edit");
    show(true, "Windows", "Display");
    pages.applyAll();
    pages.applyAll();  // the pages stay and are read again
    EXPECT_EQ(windows.stored, (std::vector<PageId>{PageId::display, PageId::edit, PageId::buddyIcons,
                                                   PageId::display, PageId::edit, PageId::buddyIcons}));
    // One save per `applyAll`: the call before any page was made and the two above.
    EXPECT_EQ(saves, 3);

    windows.stored.clear();
    pages.destroyAll();  // Cancel
    // Word Matching is destroyed with the others although it is never stored.
    EXPECT_EQ(windows.destroyed.size(), 4u);
    EXPECT_FALSE(pages.state(PageId::edit).created);
    pages.applyAll();
    EXPECT_TRUE(windows.stored.empty());

    show(true, "Windows", "Edit");  // a fresh window, filled from the settings
    EXPECT_EQ(windows.created.back(), PageId::edit);
    // OK is Apply followed by destruction: the page is stored once and its window is gone
    // afterwards.
    pages.ok();
    EXPECT_EQ(windows.stored, (std::vector<PageId>{PageId::edit}));
    EXPECT_FALSE(pages.state(PageId::edit).created);
}

}  // namespace
}  // namespace talk::prefs
