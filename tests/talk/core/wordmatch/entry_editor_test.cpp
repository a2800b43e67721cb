/*
 * Drives EntryEditor through cancel and save and checks what reaches the entry list. The fixture
 * gives each editor four callbacks bound to one list index, and they change the fixture's entries,
 * declared names and dirty count. A new entry is appended before its editor is made, so cancelling
 * can take it out again and saving can fill it in.
 */
#include "talk/core/wordmatch/entry_editor.h"

#include <gtest/gtest.h>

namespace talk::wordmatch {
namespace {

class Editor : public ::testing::Test {
protected:
    EditorServices services(std::size_t index) {
        // Looks the entry up anew on each call, since a pointer kept across push_back or erase
        // could dangle. An index past the end gives null, meaning the entry is gone; removeEntry
        // has no such check and needs a valid index.
        return {.findEntry = [this, index]() -> WordMatchEntry* {
                    return index < entries.size() ? &entries[index] : nullptr;
                },
                .removeEntry = [this, index] { entries.erase(entries.begin() + static_cast<long>(index)); },
                .declareEvent = [this](std::string_view name) { declared.emplace_back(name); },
                .markDirty = [this] { ++dirty; }};
    }

    std::vector<WordMatchEntry> entries = {WordMatchEntry{.word = "alice"}};
    std::vector<std::string> declared;
    int dirty = 0;
};

TEST_F(Editor, CancelUndoesColoursAndDropsANewEntry) {
    EntryEditor edit(false, services(0));
    EXPECT_EQ(edit.title(), "Edit Entry");
    edit.changeTextColour({255, 0, 0});
    edit.draft().word = "bob";
    EXPECT_TRUE(edit.cancel().close);
    EXPECT_EQ(entries[0].word, "alice");
    EXPECT_EQ(entries[0].textRed, kNoColour);

    entries.push_back({});
    EntryEditor add(true, services(1));
    EXPECT_EQ(add.title(), "Add Word Match Entry");
    add.cancel();
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(dirty, 0);
}

TEST_F(Editor, SaveStoresTheDraftDeclaresItsEventAndMarksTheFileDirty) {
    entries.push_back({});
    EntryEditor add(true, services(1));
    // An empty word refuses the save and leaves the editor open, so the same editor can be filled
    // in and saved below.
    const EditorOutcome empty = add.save();
    EXPECT_FALSE(empty.close);
    EXPECT_EQ(empty.message, "You must enter in a word or hit cancel.");
    EXPECT_EQ(add.addEvent().caption, "Velloran Error: No event type entered.");

    add.draft().word = "ping";
    add.draft().event = true;
    add.draft().eventType = "ping";
    add.changeBackColour({0, 0, 255});
    EXPECT_TRUE(add.save().close);
    EXPECT_EQ(entries[1].word, "ping");
    EXPECT_EQ(entries[1].backBlue, 255);
    EXPECT_EQ(declared, (std::vector<std::string>{"User: ping"}));
    // One, not two: the refused save did not mark the file.
    EXPECT_EQ(dirty, 1);

    EntryEditor orphan(false, services(5));  // its entry is gone: saving stores nothing
    orphan.draft().word = "x";
    EXPECT_TRUE(orphan.save().close);
    EXPECT_EQ(entries.size(), 2u);
}

}  // namespace
}  // namespace talk::wordmatch
