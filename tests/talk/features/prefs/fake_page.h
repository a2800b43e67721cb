/*
 * PageFixture joins a set of in-memory fakes into the PageContext that a page works on. What the
 * page does through its context lands in maps, vectors and queues that a test fills beforehand and
 * reads afterwards. Choosers answer from queues in the order of the calls, and the word list is a
 * WordMatchBook connected to the recording editors.
 */
#pragma once
// A page without a window: controls held in tables, recorded effects, scripted choosers, and
// the lists of `talk` a page edits in place.

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "talk/features/prefs/page_bindings.h"
#include "talk/features/prefs/word_match_book.h"

namespace talk::prefs::testing {

// Keeps the state of controls by their number. Tree, columns, rows and mark exist once and ignore
// the control number, so this serves a page with at most one tree and one list.
struct TableControls : PageControls {
    // A control that was never set reads as unchecked, and the lookup adds no key.
    bool checked(int control) const override { return checks.contains(control) && checks.at(control); }
    void setChecked(int control, bool on) override { checks[control] = on; }
    std::string text(int control, std::size_t limit) const override {
        // Cuts only the returned copy to the limit; the stored text stays whole.
        return texts.contains(control) ? texts.at(control).substr(0, limit) : std::string{};
    }
    void setText(int control, std::string_view text) override { texts[control] = std::string(text); }
    void enable(int control, bool on) override { enabled[control] = on; }
    // Controls count as enabled until the page says otherwise, so a test sees false only after an
    // explicit enable call.
    bool isEnabled(int control) const { return !enabled.contains(control) || enabled.at(control); }

    void setItems(int control, const std::vector<std::string>& list) override {
        items[control] = list;
        // New items drop the old selection, so the page has to select again after filling a list.
        selections[control] = -1;
    }
    int selected(int control) const override {
        return selections.contains(control) ? selections.at(control) : -1;
    }
    void select(int control, int index) override {
        const int count = items.contains(control) ? static_cast<int>(items.at(control).size()) : 0;
        // An index outside the list clears the selection: with three items, 0 to 2 are kept while
        // 3 and -1 both give -1. A control without items cannot have a selection.
        selections[control] = index >= 0 && index < count ? index : -1;
    }

    void setTree(int, const std::vector<TreeNode>& nodes) override { tree = nodes; }
    std::optional<std::size_t> treeSelection(int) const override {
        // A selected node may itself carry no data, so an empty result means either that or no
        // selection. The index is not reset by setTree, and at throws if it no longer fits the
        // tree.
        return treeSelected >= 0 ? tree.at(static_cast<std::size_t>(treeSelected)).data : std::nullopt;
    }

    void setColumns(int, const std::vector<ListColumn>& list) override { columns = list; }
    void insertRowAtTop(int, RowKey key, const std::vector<std::string>& texts) override {
        rows.insert(rows.begin(), {key, texts});
        // The mark is a position, so it moves down with its row: a mark on row 0 becomes 1 when a
        // row goes in above it.
        if (mark) {
            ++*mark;
        }
    }
    bool removeRow(int, RowKey key) override {
        const auto found =
            std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.key == key; });
        if (found == rows.end()) {
            return false;
        }
        rows.erase(found);
        // Removing a row clears the mark, whichever row was marked; a page that wants one
        // afterwards has to set it again. A key that is not found leaves the mark alone.
        mark.reset();
        return true;
    }
    std::optional<RowKey> markedRow(int) const override {
        return mark && *mark < rows.size() ? std::optional(rows[*mark].key) : std::nullopt;
    }
    void markFirstRow(int) override { mark = rows.empty() ? std::nullopt : std::optional<std::size_t>(0); }
    void sortRows(int, const std::function<int(RowKey, RowKey)>& compare) override {
        // A stable sort keeps rows that compare equal in their former order, so the expected order
        // in a test is exact.
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const Row& a, const Row& b) { return compare(a.key, b.key) < 0; });
    }
    void repaint() override { ++repaints; }

    /// The words of the rows, top to bottom.
    std::vector<std::string> rowWords() const {
        std::vector<std::string> words;
        for (const Row& row : rows) {
            words.push_back(row.texts.at(0));
        }
        return words;
    }
    /// Selects the tree node with this text.
    void selectTreeNode(std::string_view text) {
        for (std::size_t index = 0; index < tree.size(); ++index) {
            if (tree[index].text == text) {
                // The search runs on after a hit, so the last of several nodes with the same text
                // is selected. Without a hit the former selection stays.
                treeSelected = static_cast<int>(index);
            }
        }
    }

    struct Row {
        RowKey key;
        std::vector<std::string> texts;
    };
    std::map<int, bool> checks, enabled;
    std::map<int, std::string> texts;
    std::map<int, std::vector<std::string>> items;
    std::map<int, int> selections;
    std::vector<TreeNode> tree;
    int treeSelected = -1;
    std::vector<ListColumn> columns;
    std::vector<Row> rows;
    std::optional<std::size_t> mark;
    int repaints = 0;
};

struct RecordingEffects : PageEffects {
    void preferenceChanged(std::string_view name) override { changed.emplace_back(name); }
    void applyHistorySizes() override { ++historyApplied; }
    // Reading an unknown variable adds it with the value 0, so tests need to set only those that
    // matter.
    int hostVariable(const char* name) override { return variables[name]; }
    void setHostVariable(const char* name, int value) override {
        variables[name] = value;
        // The map holds the latest value, while this list keeps each write in order, including
        // writes that change nothing.
        set.emplace_back(name, value);
    }
    bool layeredWindowsAvailable() const override { return true; }
    std::vector<std::string> changed;
    int historyApplied = 0;
    std::map<std::string, int> variables;
    std::vector<std::pair<std::string, int>> set;
};

/// Choosers that give what the test queued (nothing when the queue is empty: cancelled).
struct ScriptedPickers : PagePickers {
    std::optional<std::string> chooseFolder(std::string_view title) override {
        asked.emplace_back(title);
        // Folders and files share one queue, so a test has to queue both kinds of answer in the
        // order in which the page asks.
        return next(files);
    }
    std::optional<std::string> chooseFile(std::string_view filterName, std::string_view) override {
        asked.emplace_back(filterName);
        return next(files);
    }
    std::optional<ChosenColour> chooseColour(std::optional<Rgb> initial, ColourBox box) override {
        // Records the starting colour even when the chooser then counts as cancelled, so a test
        // can check what the page offered.
        colourStarts.push_back(initial);
        colourBoxes.push_back(box);
        return next(colours);
    }
    std::optional<FontChoice> chooseFont(const FontChoice& start) override {
        fontStarts.push_back(start);
        return next(fonts);
    }
    void message(std::string_view text, std::string_view caption) override {
        // Joins text and caption with " | ", so one string comparison covers both.
        messages.emplace_back(std::string(text) + " | " + std::string(caption));
    }
    void openAddress(std::string_view address) override { opened.emplace_back(address); }

    template <class T>
    static std::optional<T> next(std::deque<T>& queue) {
        if (queue.empty()) {
            return std::nullopt;
        }
        // Copied out before pop_front destroys the element.
        T value = queue.front();
        queue.pop_front();
        return value;
    }
    std::deque<std::string> files;
    std::deque<ChosenColour> colours;
    std::deque<FontChoice> fonts;
    std::vector<std::string> asked, messages, opened;
    std::vector<std::optional<Rgb>> colourStarts;
    std::vector<ColourBox> colourBoxes;
    std::vector<FontChoice> fontStarts;
};

struct RecordingEditors : EntryEditorWindows {
    bool showAgain(WordEntryKey key) override {
        // Succeeds only for a key that open has recorded. Nothing here takes a key out again, so
        // an editor counts as open until the test removes it from open_.
        if (std::find(open_.begin(), open_.end(), key) == open_.end()) {
            return false;
        }
        shownAgain.push_back(key);
        return true;
    }
    void open(WordEntryKey key, bool addMode) override {
        open_.push_back(key);
        // Keeps the mode next to the key, so a test can tell adding an entry from editing one.
        opened.emplace_back(key, addMode);
    }
    std::vector<WordEntryKey> open_, shownAgain;
    std::vector<std::pair<WordEntryKey, bool>> opened;
};

// Acts as its own request port: requests returns this object, and what the page sends ends up in
// sent.
struct FakeIcons : OwnIconHost, sdk::RequestPort {
    std::vector<LiveConnection> connections() const override { return live; }
    std::string mediumName(int) const override { return "IRC"; }
    std::optional<std::int64_t> fileSize(const std::string& path) const override {
        // A path without a listed size is reported as having none, so a test must add each file it
        // wants found.
        return sizes.contains(path) ? std::optional(sizes.at(path)) : std::nullopt;
    }
    // A fixed time keeps results that depend on the clock repeatable.
    std::int64_t now() const override { return 1000; }
    sdk::RequestPort& requests() override { return *this; }
    std::intptr_t request(sdk::Component, std::int32_t code, std::int32_t instance, void*) override {
        // Keeps the code and the instance only; the component and the data pointer are not
        // recorded.
        sent.emplace_back(code, instance);
        return 0;
    }
    std::vector<LiveConnection> live;
    std::map<std::string, std::int64_t> sizes;
    std::vector<std::pair<std::int32_t, std::int32_t>> sent;
};

// Hands out references to its own members, so a test can prepare or inspect the same objects the
// page works on.
struct FakeServices : PageServices {
    settings::ColourTable& colours() override { return colourTable; }
    WordMatchStore& wordMatches() override { return words; }
    OwnIconHost& ownIcons() override { return icons; }
    std::filesystem::path talkIni() const override { return iniPath; }
    std::filesystem::path cacheCopy() const override { return copyPath; }
    settings::ColourTable colourTable;
    WordMatchBook words;
    FakeIcons icons;
    std::filesystem::path iniPath, copyPath;
};

/// One page with all its collaborators; settings carry the "Default" records and two media.
class PageFixture : public ::testing::Test {
protected:
    PageFixture() {
        auto& s = settings;
        s.displayRecords = {{"Default", -1}, {"IRC", 0}, {"AIM", 1}};
        // The records are filled in by index below, which does not grow a vector, so the size has
        // to be set first.
        s.fontRecords.resize(3);
        s.fontRecords[0].name = "Default";
        s.fontRecords[1].name = "IRC";
        s.fontRecords[1].mediumId = 0;
        s.fontRecords[2].name = "AIM";
        s.fontRecords[2].mediumId = 1;
        s.logRecords = {{"Default", -1}, {"IRC", 0}, {"AIM", 1}};
        s.windowSetupRecords.resize(3);
        s.windowSetupRecords[0].name = "Default";
        s.windowSetupRecords[1].name = "IRC";
        s.windowSetupRecords[2].name = "AIM";
        // The word list is given the address of editors. As editors is declared before services,
        // it is destroyed after it and outlives that use.
        services.words.setEditors(&editors);
    }
    // The group's numeric value is its position in the flags.
    bool dirty(settings::SettingsGroup group) const { return flags[static_cast<std::size_t>(group)]; }

    TableControls controls;
    settings::TalkSettings settings;
    settings::DirtyFlags flags{};
    RecordingEffects effects;
    PageState state;
    ScriptedPickers pickers;
    RecordingEditors editors;
    FakeServices services;
    // Declared last because members are initialised in order of declaration, so everything passed
    // in here is already built.
    PageContext page{controls, settings, flags, effects, &state, &pickers, &services};
};

}  // namespace talk::prefs::testing
