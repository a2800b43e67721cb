#pragma once
/// What each page does with its window's messages, by page: the table `prefPageDialogProc` and
/// Apply dispatch through.

#include "talk/features/prefs/page_bindings.h"
#include "talk/features/prefs/page_table.h"

namespace talk::prefs {

struct PageHandlers {
    /// The window was made: the controls from the settings.
    void (*fill)(PageContext& page);
    /// A button was clicked.
    void (*click)(PageContext& page, int control);
    /// A combo's selection changed; null where the page ignores it.
    void (*select)(PageContext& page, int control);
    /// An edit box changed; null where the page ignores it.
    void (*edit)(PageContext& page, int control);
    /// Apply; null for "Word Matching", whose edits are made at once.
    void (*store)(PageContext& page);
};

const PageHandlers& pageHandlers(PageId page);

}  // namespace talk::prefs
