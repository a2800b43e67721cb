#pragma once
/// The decisions of the "Edit Entry" dialog, apart from its window: the dialog edits a working copy
/// of the entry, colours included, and only "Save" stores it, so "Cancel" undoes everything.
/// Saving also marks the Word Matching settings dirty, so the entry reaches wordmatch.xml.

#include <functional>
#include <string>
#include <string_view>

#include "talk/core/wordmatch/word_match.h"

namespace talk::wordmatch {

/// A colour as the chooser gives it; none is "Transparent".
struct EntryColour {
    int red = kNoColour;
    int green = kNoColour;
    int blue = kNoColour;
};

/// What the editor asks of its surroundings. The entry is found again at each use, since the
/// page may change its list while the modeless dialog is open.
struct EditorServices {
    std::function<WordMatchEntry*()> findEntry;                    ///< null when the entry has gone
    std::function<void()> removeEntry;                             ///< takes a new entry out of the list
    std::function<void(std::string_view eventName)> declareEvent;  ///< "User: %s"
    std::function<void()> markDirty;                               ///< the Word Matching flag
};

/// What a button press decided; the window shows the message and stays open when it has one.
struct EditorOutcome {
    bool close = false;
    std::string message;
    std::string caption;
};

class EntryEditor {
public:
    /// Edits a copy of the entry that `services.findEntry` gives (in add mode one the page just
    /// appended).
    EntryEditor(bool addMode, EditorServices services);

    std::string_view title() const { return addMode_ ? "Add Word Match Entry" : "Edit Entry"; }
    /// The fields as the window shows and edits them.
    WordMatchEntry& draft() { return draft_; }

    void changeTextColour(EntryColour colour);
    void changeBackColour(EntryColour colour);

    EditorOutcome addEvent();
    EditorOutcome save();
    /// Closes without storing; in add mode the new entry leaves the list.
    EditorOutcome cancel();

private:
    bool addMode_;
    EditorServices services_;
    WordMatchEntry draft_;
};

/// Words longer than this are cut when stored.
inline constexpr std::size_t kMaxWordLength = 1023;

}  // namespace talk::wordmatch
