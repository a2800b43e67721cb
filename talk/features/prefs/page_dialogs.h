#pragma once
/// The pages as Windows dialogs inside the host's preferences frame: each page is a child dialog
/// from its template in `talk`'s module, placed in the frame's page area, with its `PageWindow`
/// as user data; one dialog procedure dispatches every page's messages through the page table.

#include <windows.h>

#include <array>
#include <memory>

#include "win32/unique_handle.h"

#include "talk/features/prefs/page_bindings.h"
#include "talk/features/prefs/preference_pages.h"

namespace talk::prefs {

/// Where a page's top-left corner sits in the frame, in the frame's dialog units.
inline constexpr POINT kPageOrigin = {98, 43};

class PageDialogs : public PageWindows {
public:
    /// `module` holds the templates and banners; the banners are loaded here and live as long
    /// as this object.
    PageDialogs(HINSTANCE module, settings::TalkSettings& settings, settings::DirtyFlags& dirty,
                PageEffects& effects, PageServices& services);
    ~PageDialogs() override;
    PageDialogs(const PageDialogs&) = delete;
    PageDialogs& operator=(const PageDialogs&) = delete;

    /// The pages whose states the dialogs keep; set once it exists, before any page is made.
    void attach(PreferencePages& pages) { pages_ = &pages; }

    bool create(PageId page, sdk::WindowHandle parent) override;
    void setVisible(PageId page, bool visible) override;
    void store(PageId page) override;
    void destroy(PageId page) override;
    void* banner(PageId page) const override;

    /// The page's window, or null while it has none.
    HWND window(PageId page) const;
    /// Called by the word-match editor once it stored an entry: the entry's row is rebuilt.
    void refreshWordMatchRow(WordEntryKey key);

    struct PageWindow;

private:
    static INT_PTR CALLBACK prefPageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR onMessage(PageWindow& page, UINT message, WPARAM wParam, LPARAM lParam);
    PageContext contextOf(PageWindow& page);
    void paint(PageWindow& page);

    HINSTANCE module_;
    settings::TalkSettings& settings_;
    settings::DirtyFlags& dirty_;
    PageEffects& effects_;
    PageServices& services_;
    PreferencePages* pages_ = nullptr;
    std::array<win32::Bitmap, kPageCount> banners_;
    std::array<std::unique_ptr<PageWindow>, kPageCount> windows_;
};

}  // namespace talk::prefs
