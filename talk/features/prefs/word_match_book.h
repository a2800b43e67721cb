#pragma once
/// `talk`'s word-match entries with a key each, as the "Word Matching" page and the entry
/// editors find them: a removed entry is simply not found any more, so an editor still open on
/// it saves nowhere.

#include <functional>
#include <vector>

#include "talk/core/wordmatch/entry_editor.h"
#include "talk/features/prefs/page_services.h"

namespace talk::prefs {

/// The editor windows, one per entry at most.
class EntryEditorWindows {
public:
    virtual ~EntryEditorWindows() = default;
    /// Shows the entry's editor again; false when it has none.
    virtual bool showAgain(WordEntryKey key) = 0;
    virtual void open(WordEntryKey key, bool addMode) = 0;
};

class WordMatchBook : public WordMatchStore {
public:
    explicit WordMatchBook(std::vector<wordmatch::WordMatchEntry> entries = {});

    /// The editor windows; until they are set, `edit` does nothing.
    void setEditors(EntryEditorWindows* editors) { editors_ = editors; }

    /// The entries in list order, for matching and for wordmatch.xml.
    const std::vector<wordmatch::WordMatchEntry>& entries() const { return entries_; }

    std::vector<WordEntryKey> keys() const override { return keys_; }
    const wordmatch::WordMatchEntry* find(WordEntryKey key) const override;
    wordmatch::WordMatchEntry* find(WordEntryKey key);
    WordEntryKey append(wordmatch::WordMatchEntry entry) override;
    void remove(WordEntryKey key) override;
    void edit(WordEntryKey key, bool addMode) override;

    /// What an editor of the entry needs to find, store and drop it.
    wordmatch::EditorServices editorServices(WordEntryKey key,
                                             std::function<void(std::string_view)> declareEvent,
                                             std::function<void()> markDirty);

private:
    std::vector<wordmatch::WordMatchEntry> entries_;
    std::vector<WordEntryKey> keys_;
    WordEntryKey nextKey_ = 1;
    EntryEditorWindows* editors_ = nullptr;
};

}  // namespace talk::prefs
