// The "Edit Entry" window over the sample word list: what Save stores and Cancel drops, the
// dialog registration with the host, and one window per entry.
#include "talk/features/prefs/word_match_editors.h"

#include <gtest/gtest.h>

#include <vector>

#include "sample_talk.h"
#include "sdk/preference_records.h"
#include "talk/features/prefs/page_control_ids.h"

namespace talk::prefs {
namespace {

/// Keeps the codes of the requests sent to the host.
struct RecordingHost : sdk::RequestPort {
    // Keeps the code alone and answers 0, so a test can check which requests came and in what
    // order.
    std::intptr_t request(sdk::Component, std::int32_t code, std::int32_t, void*) override {
        codes.push_back(code);
        return 0;
    }
    std::vector<std::int32_t> codes;
};

// Adds a window to the list when its whole title matches. `context` is the pair made by
// `windowsTitled`, and returning TRUE keeps the enumeration going, so a second window of the same
// title is found too.
BOOL CALLBACK collectTitled(HWND window, LPARAM context) {
    auto* found = reinterpret_cast<std::pair<const char*, std::vector<HWND>>*>(context);
    char title[128]{};
    ::GetWindowTextA(window, title, sizeof title);
    if (std::string(title) == found->first) {
        found->second.push_back(window);
    }
    return TRUE;
}

// Looks at the top-level windows of this thread only, so windows of other programs cannot disturb
// a test. Without a match the list is empty, and a caller's `.at(0)` then throws and fails the
// test.
std::vector<HWND> windowsTitled(const char* title) {
    std::pair<const char*, std::vector<HWND>> found{title, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), collectTitled, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

/// What the events table was asked, from its plain function slots.
struct EventCalls {
    std::vector<std::string> declared;
    std::vector<std::string> fired;
    std::string newEventName;
};
// Global because the slots of the events table are plain functions without a context argument. The
// fixture's constructor resets it for each test.
EventCalls eventCalls;

std::intptr_t SDK_CALL recordFire(sdk::FireMode, const char* event, std::intptr_t data, const char*) {
    eventCalls.fired.emplace_back(event);
    // `data` is read as a `NewEventRecord` for this one event name, and the name is copied out
    // during the call, so no pointer to the caller's record is kept.
    if (std::string(event) == "Events: New Event" && data != 0) {
        eventCalls.newEventName = reinterpret_cast<const sdk::NewEventRecord*>(data)->name;
    }
    return 0;
}
void SDK_CALL recordDeclare(const char* event) {
    eventCalls.declared.emplace_back(event);
}

/// Answers the editor's warning box, which is modal, from a timer of this thread.
void CALLBACK answerWarning(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    // Killing the timer first makes it fire once. The OK is posted, not sent, so the box handles
    // it in its own message loop after this callback has returned.
    for (HWND box : windowsTitled("Velloran Warning: Not enough information given")) {
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
}

class WordMatchEditorsTest : public ::testing::Test {
protected:
    // Wires the editors to recorders in place of the page: refreshed rows and dirty marks are only
    // noted. The callbacks hold `this` or pointers to members, so the fixture must stay where it
    // was built.
    WordMatchEditorsTest() {
        WordMatchEditorHost editorHost;
        editorHost.module = ::GetModuleHandleA(nullptr);
        editorHost.host = &host;
        editorHost.book = &book();
        // Returned by reference, so the editors see the table that `events` takes at the end of
        // this constructor, after they were made.
        editorHost.events = [this]() -> const sdk::Events& { return events; };
        editorHost.media = [] { return std::vector<std::string>{"All", "IRC"}; };
        // There is no word matching page in these tests, so the editors get a null window for it.
        editorHost.page = [] { return HWND{}; };
        editorHost.refreshRow = [this](WordEntryKey key) { refreshed.push_back(key); };
        editorHost.markDirty = [this] { ++dirtied; };
        editors = std::make_unique<WordMatchEditors>(std::move(editorHost));
        eventCalls = {};
        sdk::EventsTable table{};
        table.fire = recordFire;
        table.declare = recordDeclare;
        events.take(&table);
    }
    WordMatchBook& book() { return talk.services.words; }
    // Sends what a real click on the button would send. The call returns after the dialog has
    // dealt with it, so the window may already be gone.
    void press(HWND dialog, int button) {
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, button)));
    }

    testing::SampleTalk talk{::GetModuleHandleA(nullptr)};
    RecordingHost host;
    sdk::Events events;
    std::vector<WordEntryKey> refreshed;
    int dirtied = 0;
    // Declared last and so destroyed first, while the host, events and book it points to still
    // exist.
    std::unique_ptr<WordMatchEditors> editors;
};

constexpr auto kRegister = static_cast<std::int32_t>(sdk::VelloranCode::registerDialog);
constexpr auto kUnregister = static_cast<std::int32_t>(sdk::VelloranCode::unregisterDialog);

TEST_F(WordMatchEditorsTest, SaveStoresTheFieldsGivesTheRowAndMarksTheListChanged) {
    // The entry is in the book before its editor opens, as with "Add...": the editor fills an
    // existing blank entry and does not create one.
    const WordEntryKey key = book().append(wordmatch::WordMatchEntry{});
    editors->open(key, true);
    const std::vector<HWND> opened = windowsTitled("Add Word Match Entry");
    ASSERT_EQ(opened.size(), 1u);
    HWND dialog = opened.front();
    ::SetDlgItemTextA(dialog, WORD_EDITOR_WORD, "ping");
    ::CheckDlgButton(dialog, WORD_EDITOR_HIGHLIGHT, BST_CHECKED);
    ::CheckDlgButton(dialog, WORD_EDITOR_EVENT, BST_CHECKED);
    ::SetDlgItemTextA(dialog, WORD_EDITOR_EVENT_TYPE, "ping");
    ::SendDlgItemMessageA(dialog, WORD_EDITOR_MATCH, CB_SETCURSEL, 1, 0);
    ::SendDlgItemMessageA(dialog, WORD_EDITOR_MEDIUM, CB_SETCURSEL, 1, 0);
    // The choices made above are list positions counted from 0: position 1 of the media "All" and
    // "IRC" is "IRC", and position 1 of the match box is stored as `MessageOnly`.
    press(dialog, IDOK);

    EXPECT_FALSE(::IsWindow(dialog));
    const wordmatch::WordMatchEntry* entry = book().find(key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->word, "ping");
    EXPECT_TRUE(entry->highlight);
    EXPECT_TRUE(entry->event);
    EXPECT_EQ(entry->eventType, "ping");
    EXPECT_EQ(entry->scope, wordmatch::MatchScope::MessageOnly);
    EXPECT_EQ(entry->medium, "IRC");
    EXPECT_EQ(refreshed, std::vector<WordEntryKey>{key});
    EXPECT_EQ(dirtied, 1);
    // The dialog is registered with the host while it is open, and the registration ends when it
    // closes. Each happens exactly once and in this order.
    EXPECT_EQ(host.codes, (std::vector<std::int32_t>{kRegister, kUnregister}));
}

TEST_F(WordMatchEditorsTest, CancelDropsANewEntryAndLeavesAnEditedOneAsItWas) {
    const WordEntryKey added = book().append(wordmatch::WordMatchEntry{});
    editors->open(added, true);
    press(windowsTitled("Add Word Match Entry").at(0), IDCANCEL);
    // In add mode Cancel has to take the blank entry out of the book again, or an empty row would
    // be left behind.
    EXPECT_EQ(book().find(added), nullptr);

    const WordEntryKey existing = book().keys().front();
    // A copy, so that the check below compares with the word as it was before the dialog opened.
    const std::string word = book().find(existing)->word;
    editors->open(existing, false);
    HWND dialog = windowsTitled("Edit Entry").at(0);
    ::SetDlgItemTextA(dialog, WORD_EDITOR_WORD, "changed");
    ::SendMessageA(dialog, WM_CLOSE, 0, 0);
    // Closing the window counts as Cancel: the typed "changed" is dropped and the entry stays in
    // the book.
    EXPECT_FALSE(::IsWindow(dialog));
    ASSERT_NE(book().find(existing), nullptr);
    EXPECT_EQ(book().find(existing)->word, word);
    // Neither cancel marks the list as changed, although the first one removed an entry.
    EXPECT_EQ(dirtied, 0);
    EXPECT_TRUE(refreshed.empty());
}

TEST_F(WordMatchEditorsTest, AnEmptyWordKeepsTheDialogOpenAndAnEntryHasOneWindow) {
    const WordEntryKey key = book().keys().front();
    // Replaces the `InstantEditors` that `SampleTalk` had set, so `edit` on the book opens the
    // real window.
    book().setEditors(editors.get());
    book().edit(key, false);
    // The second request for the same key must lead back to the open window, hence the single one
    // found below.
    book().edit(key, false);
    const std::vector<HWND> opened = windowsTitled("Edit Entry");
    ASSERT_EQ(opened.size(), 1u);
    ::SetDlgItemTextA(opened.front(), WORD_EDITOR_WORD, "");
    ::SetTimer(nullptr, 0, 200, answerWarning);
    // This call blocks in the modal warning box, whose message loop runs the timer. The timer
    // therefore has to be set beforehand; set afterwards, nothing would answer the box and the
    // test would hang.
    press(opened.front(), IDOK);
    EXPECT_TRUE(::IsWindow(opened.front()));
    EXPECT_EQ(dirtied, 0);
    // The refused Save left the window open, so it is closed here, without storing.
    editors->closeAll();
    EXPECT_FALSE(::IsWindow(opened.front()));
}

TEST_F(WordMatchEditorsTest, AddEventDeclaresTheUserEventAndOffersItAsANewEvent) {
    const WordEntryKey key = book().keys().front();
    editors->open(key, false);
    HWND dialog = windowsTitled("Edit Entry").at(0);
    ::CheckDlgButton(dialog, WORD_EDITOR_EVENT, BST_CHECKED);
    ::SetDlgItemTextA(dialog, WORD_EDITOR_EVENT_TYPE, "ping");
    press(dialog, WORD_EDITOR_ADD_EVENT);
    // The typed type "ping" is declared under the prefix "User: ", and the same full name is
    // offered in the new event record. The entry itself keeps the bare "ping", as the last check
    // shows.
    EXPECT_EQ(eventCalls.declared, std::vector<std::string>{"User: ping"});
    EXPECT_EQ(eventCalls.fired, std::vector<std::string>{"Events: New Event"});
    EXPECT_EQ(eventCalls.newEventName, "User: ping");
    // Saving declares it again, as the entry now has that type.
    ::SetDlgItemTextA(dialog, WORD_EDITOR_WORD, "word");
    press(dialog, IDOK);
    EXPECT_EQ(eventCalls.declared, (std::vector<std::string>{"User: ping", "User: ping"}));
    EXPECT_EQ(book().find(key)->eventType, "ping");
}

// The keys a host's dialog routing hands the window: Enter in a field saves, Escape cancels.
TEST_F(WordMatchEditorsTest, EnterSavesAndEscapeCancelsThroughTheDialogKeys) {
    // Gives IsDialogMessageA a key press made by hand, as a message loop would. Enter becomes the
    // default button's command and Escape becomes IDCANCEL, so no real keyboard input or message
    // loop is needed. The result is nonzero when the key was handled.
    const auto key = [](HWND dialog, int control, WPARAM virtualKey) {
        HWND field = ::GetDlgItem(dialog, control);
        ::SetFocus(field);
        MSG message{field, WM_KEYDOWN, virtualKey, 1, 0, {}};
        return ::IsDialogMessageA(dialog, &message);
    };
    const WordEntryKey added = book().append(wordmatch::WordMatchEntry{});
    editors->open(added, true);
    HWND dialog = windowsTitled("Add Word Match Entry").at(0);
    ::SetDlgItemTextA(dialog, WORD_EDITOR_WORD, "pong");
    EXPECT_TRUE(key(dialog, WORD_EDITOR_WORD, VK_RETURN));
    EXPECT_FALSE(::IsWindow(dialog));
    ASSERT_NE(book().find(added), nullptr);
    EXPECT_EQ(book().find(added)->word, "pong");

    // The saved entry is opened again, now in edit mode, so Escape must leave it in the book and
    // not remove it as it would a new one.
    editors->open(added, false);
    dialog = windowsTitled("Edit Entry").at(0);
    ::SetDlgItemTextA(dialog, WORD_EDITOR_TOOLTIP_TEXT, "dropped");
    EXPECT_TRUE(key(dialog, WORD_EDITOR_WORD, VK_ESCAPE));
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_EQ(book().find(added)->word, "pong");
    // The one change comes from saving with Enter; Escape added none.
    EXPECT_EQ(dirtied, 1);
}

}  // namespace
}  // namespace talk::prefs
