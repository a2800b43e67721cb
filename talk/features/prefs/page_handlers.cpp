/*
 * Maps each page to its functions through a constant table indexed by the page's enum value.
 * Display is built from two sets of functions, so small wrappers run both halves. A null slot
 * means the page takes no part in that event, so a caller tests the select, edit and store slots
 * before calling them.
 */
#include "talk/features/prefs/page_handlers.h"

#include <array>

#include "talk/features/prefs/colors_page.h"
#include "talk/features/prefs/display_media.h"
#include "talk/features/prefs/fonts_page.h"
#include "talk/features/prefs/history_page.h"
#include "talk/features/prefs/icons_page.h"
#include "talk/features/prefs/initial_page.h"
#include "talk/features/prefs/word_matching_page.h"

namespace talk::prefs {
namespace {

void fillDisplayPage(PageContext& page) {
    fillDisplay(page);
    fillDisplayMedia(page);
}

void clickDisplayPage(PageContext& page, int control) {
    clickDisplay(page, control);
    clickDisplayMedia(page, control);
}

void storeDisplayPage(PageContext& page) {
    storeDisplayMedia(page);
    storeDisplay(page);
}

/// In table order (`PageId`).
constexpr std::array<PageHandlers, kPageCount> kHandlers = {{
    {fillDisplayPage, clickDisplayPage, selectDisplayMedium, nullptr, storeDisplayPage},
    {fillEdit, clickEdit, nullptr, nullptr, storeEdit},
    {fillFonts, clickFonts, selectFonts, nullptr, storeFonts},
    {fillHistory, clickHistory, selectHistory, nullptr, storeHistory},
    {fillColors, clickColors, nullptr, nullptr, storeColors},
    {fillWindows, clickWindows, nullptr, editWindows, storeWindows},
    {fillInitial, clickInitial, selectInitial, nullptr, storeInitial},
    {fillWordMatching, clickWordMatching, nullptr, nullptr, nullptr},
    {fillFileTransfer, clickFileTransfer, nullptr, nullptr, storeFileTransfer},
    {fillIcons, clickIcons, selectIcons, nullptr, storeIcons},
}};

}  // namespace

// Rows carry no id and the index is not range-checked, so a row out of order would serve the wrong
// page: `windows` is 5 and has to find `fillWindows` in the sixth row.
const PageHandlers& pageHandlers(PageId page) {
    return kHandlers[static_cast<std::size_t>(page)];
}

}  // namespace talk::prefs
