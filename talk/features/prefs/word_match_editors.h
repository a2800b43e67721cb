#pragma once
/// The "Edit Entry" windows of word matching: one modeless dialog per entry at most, opened from
/// the "Word Matching" page. What a button decides is `wordmatch::EntryEditor`'s; this is the
/// window around it.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/events_table.h"
#include "sdk/host_request.h"
#include "talk/features/prefs/word_match_book.h"

namespace talk::prefs {

/// What the editor windows reach of `talk`.
struct WordMatchEditorHost {
    HINSTANCE module = nullptr;
    sdk::RequestPort* host = nullptr;  ///< serves the dialog keys of modeless dialogs
    WordMatchBook* book = nullptr;
    std::function<const sdk::Events&()> events;
    /// The media the entry may name, "All" first.
    std::function<std::vector<std::string>()> media;
    /// The "Word Matching" page, the owner of the windows; null while it is closed.
    std::function<HWND()> page;
    std::function<void(WordEntryKey)> refreshRow;
    std::function<void()> markDirty;
};

class WordMatchEditors : public EntryEditorWindows {
public:
    explicit WordMatchEditors(WordMatchEditorHost host);
    /// Destroys the windows that are still open without calling the host.
    ~WordMatchEditors() override;
    WordMatchEditors(const WordMatchEditors&) = delete;
    WordMatchEditors& operator=(const WordMatchEditors&) = delete;

    bool showAgain(WordEntryKey key) override;
    void open(WordEntryKey key, bool addMode) override;
    /// Closes every editor as "Cancel" would.
    void closeAll();

    struct Editor;

private:
    static INT_PTR CALLBACK wordMatchDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR onMessage(Editor& editor, UINT message, WPARAM wParam, LPARAM lParam);
    void fill(Editor& editor);
    void readFields(Editor& editor);
    void enableDependents(Editor& editor);
    void paintSwatches(Editor& editor);
    void changeColour(Editor& editor, bool text);
    void addEvent(Editor& editor);
    /// Drops the editor once its window is gone; nothing of it may be used afterwards.
    void forget(Editor& editor);

    WordMatchEditorHost host_;
    std::vector<std::unique_ptr<Editor>> editors_;
    bool hostGone_ = false;
};

}  // namespace talk::prefs
