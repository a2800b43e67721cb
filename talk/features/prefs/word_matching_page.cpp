/*
 * Shows the word-match entries as list rows and carries out the page's buttons, with the store as
 * the sole source of the data. A row holds an entry's key beside its texts, and the handlers go
 * from the marked row through that key to the store, so an entry that has gone is noticed by a
 * failed lookup. Sorting likewise compares the entries, not the texts on display. An edited entry
 * has its row taken out and inserted anew rather than changed in place.
 */
#include "talk/features/prefs/word_matching_page.h"

#include "base/ascii.h"
#include "talk/features/prefs/page_control_ids.h"

namespace talk::prefs {
namespace {

using wordmatch::WordMatchEntry;

const std::vector<ListColumn> kColumns = {{"Word", 155}, {"Medium", 100}, {"Enabled", 80}};

// The first differing letter decides, and when one text is the start of the other the shorter
// comes first: "cat" against "Category" runs out after three equal letters and gives -1.
int compareFolded(std::string_view first, std::string_view second) {
    const std::size_t length = std::min(first.size(), second.size());
    for (std::size_t index = 0; index < length; ++index) {
        const char a = base::toAsciiLower(first[index]);
        const char b = base::toAsciiLower(second[index]);
        if (a != b) {
            // Compared as unsigned, so that bytes above 127 sort after the ASCII letters whether
            // or not char is signed.
            return static_cast<unsigned char>(a) < static_cast<unsigned char>(b) ? -1 : 1;
        }
    }
    return first.size() == second.size() ? 0 : (first.size() < second.size() ? -1 : 1);
}

void insertRow(PageContext& page, WordEntryKey key) {
    if (const WordMatchEntry* entry = page.services->wordMatches().find(key)) {
        page.controls.insertRowAtTop(WORDS_LIST, key, wordMatchRowTexts(*entry));
    }
}

void markChanged(PageContext& page) {
    settings::markDirty(page.dirty, settings::SettingsGroup::WordMatching);
}

}  // namespace

std::vector<std::string> wordMatchRowTexts(const WordMatchEntry& entry) {
    return {entry.word, entry.medium, entry.enabled ? "Yes" : "No"};
}

int compareWordMatchRows(const WordMatchEntry& first, const WordMatchEntry& second, int column) {
    switch (column) {
        case 0:
            return compareFolded(first.word, second.word);
        case 1:
            return compareFolded(first.medium, second.medium);
        case 2:
            return compareFolded(first.enabled ? "yes" : "no", second.enabled ? "yes" : "no");
        default:
            return 0;
    }
}

// Rows go in at the top, so the list ends up in the reverse of the key order, with the last key
// first.
void fillWordMatching(PageContext& page) {
    page.controls.setColumns(WORDS_LIST, kColumns);
    for (const WordEntryKey key : page.services->wordMatches().keys()) {
        insertRow(page, key);
    }
    page.controls.markFirstRow(WORDS_LIST);
}

void sortWordMatching(PageContext& page, int column) {
    WordMatchStore& store = page.services->wordMatches();
    page.controls.sortRows(WORDS_LIST, [&](RowKey first, RowKey second) {
        const WordMatchEntry* a = store.find(first);
        const WordMatchEntry* b = store.find(second);
        // The entries are looked up at each comparison; a pair with a missing entry counts as
        // equal.
        return a != nullptr && b != nullptr ? compareWordMatchRows(*a, *b, column) : 0;
    });
}

void editMarkedWord(PageContext& page) {
    const std::optional<RowKey> key = page.controls.markedRow(WORDS_LIST);
    if (!key || page.services->wordMatches().find(*key) == nullptr) {
        return;
    }
    page.services->wordMatches().edit(*key, false);
    markChanged(page);
}

void clickWordMatching(PageContext& page, int control) {
    WordMatchStore& store = page.services->wordMatches();
    switch (control) {
        case WORDS_ADD: {
            // The entry is listed at once; the editor's "Save" gives it its row, "Cancel" takes
            // it out again.
            const WordEntryKey key = store.append(WordMatchEntry{});
            markChanged(page);
            store.edit(key, true);
            break;
        }
        case WORDS_EDIT:
            editMarkedWord(page);
            break;
        case WORDS_REMOVE: {
            const std::optional<RowKey> key = page.controls.markedRow(WORDS_LIST);
            if (!key) {
                page.pickers->message("Please select something to remove.",
                                      "Velloran Warning: Nothing Selected.");
                return;
            }
            store.remove(*key);
            page.controls.removeRow(WORDS_LIST, *key);
            markChanged(page);
            break;
        }
        default:
            break;
    }
}

// An entry that has left the store loses its row and gets no new one, since the insertion looks it
// up first.
void refreshWordMatchRow(PageContext& page, WordEntryKey key) {
    page.controls.removeRow(WORDS_LIST, key);
    insertRow(page, key);
}

}  // namespace talk::prefs
