#pragma once
/// The "Word Matching" page: a list of `talk`'s word-match entries with "Add...", "Edit..." and
/// "Remove". Every change goes to the entry list at once and marks the Word Matching group; the
/// page has no store of its own.

#include <string>
#include <vector>

#include "talk/features/prefs/page_bindings.h"

namespace talk::prefs {

/// The three column texts of an entry's row.
std::vector<std::string> wordMatchRowTexts(const wordmatch::WordMatchEntry& entry);
/// The sort order of two rows by a column: word, medium, then enabled ("no" before "yes"),
/// without regard to case; any other column compares equal.
int compareWordMatchRows(const wordmatch::WordMatchEntry& first, const wordmatch::WordMatchEntry& second,
                         int column);

void fillWordMatching(PageContext& page);
void clickWordMatching(PageContext& page, int control);
/// A column heading clicked.
void sortWordMatching(PageContext& page, int column);
/// A row double-clicked: the entry at the selection mark is edited.
void editMarkedWord(PageContext& page);
/// After the editor stored an edited entry: its row moves to the top with the new texts. Also
/// puts a confirmed new entry's row there.
void refreshWordMatchRow(PageContext& page, WordEntryKey key);

}  // namespace talk::prefs
