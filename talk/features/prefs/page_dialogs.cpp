/*
 * Creates, paints and destroys the dialog windows of the preference pages and passes their
 * messages to each page's handlers. Creating a page runs its WM_INITDIALOG inside the create call,
 * which ties the window to its PageWindow, builds the control wrappers and fills the page. After
 * that the dialog procedure finds the PageWindow through the window's user data, and a fresh
 * PageContext is built for each message. The list of pages must be attached before a page is
 * created, since every context takes its state from there. Destroying a page cuts the user data
 * link first, so late messages reach nobody.
 */
#include "talk/features/prefs/page_dialogs.h"

#include <commctrl.h>
#include <ole2.h>
#include <olectl.h>

#include <cstring>
#include <string>

#include "base/file_read.h"
#include "win32/unique_handle.h"

#include "talk/features/prefs/colors_page.h"
#include "talk/features/prefs/dialog_page_controls.h"
#include "talk/features/prefs/fonts_page.h"
#include "talk/features/prefs/icons_page.h"
#include "talk/features/prefs/page_control_ids.h"
#include "talk/features/prefs/page_handlers.h"
#include "talk/features/prefs/system_pickers.h"
#include "talk/features/prefs/word_matching_page.h"

namespace talk::prefs {
namespace {

constexpr int kSwatchFontPoints = 8;
// In pixels, added after the swatch rectangle has been converted from dialog units.
constexpr int kSwatchWordDrop = 5;

/// The columns of the time-stamp help, in dialog units from its left edge: the variables of a
/// column line up whatever their names' widths.
constexpr int kHelpTabStops[] = {24, 76, 96, 144};

// The page id serves directly as the index into the window and banner arrays, so the ids must stay
// within their size.
std::size_t slot(PageId page) {
    return static_cast<std::size_t>(page);
}

/// A picture file as the system's picture object reads it (bitmaps, icons, JPEG and GIF).
class LoadedPicture {
public:
    // Each failure on the way leaves the picture null, and draw then does nothing. The file name
    // is kept even so, which stops the page from reading a bad file again at each repaint.
    explicit LoadedPicture(const std::string& file) : file_(file) {
        const std::string bytes = base::readFile(file).value_or(std::string());
        if (bytes.empty()) {
            return;
        }
        win32::GlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
        if (!memory) {
            return;
        }
        // Movable memory has no fixed address, so it must be locked for the copy and unlocked
        // before the stream takes it over.
        std::memcpy(::GlobalLock(memory.get()), bytes.data(), bytes.size());
        ::GlobalUnlock(memory.get());
        IStream* stream = nullptr;
        if (SUCCEEDED(::CreateStreamOnHGlobal(memory.get(), TRUE, &stream))) {
            memory.release();  // the stream frees it as it goes
            ::OleLoadPicture(stream, static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
                             reinterpret_cast<void**>(&picture_));
            // Gives up only the reference taken here; the picture holds its own if it still needs
            // the stream.
            stream->Release();
        }
    }
    ~LoadedPicture() {
        if (picture_ != nullptr) {
            picture_->Release();
        }
    }
    // The object owns one reference to the picture, and a copy would release it a second time.
    LoadedPicture(const LoadedPicture&) = delete;
    LoadedPicture& operator=(const LoadedPicture&) = delete;

    const std::string& file() const { return file_; }

    /// Stretches the picture over `area`.
    void draw(HDC dc, const RECT& area) const {
        if (picture_ == nullptr) {
            return;
        }
        OLE_XSIZE_HIMETRIC width = 0;
        OLE_YSIZE_HIMETRIC height = 0;
        picture_->get_Width(&width);
        picture_->get_Height(&height);
        // The picture's own units count upwards from the bottom. Starting at the full height and
        // passing a negative height draws it the right way up.
        picture_->Render(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, height,
                         width, -height, nullptr);
    }

private:
    std::string file_;
    IPicture* picture_ = nullptr;
};

RECT pixelsOf(HWND page, const DialogRect& units) {
    RECT rect{units.left, units.top, units.right, units.bottom};
    ::MapDialogRect(page, &rect);
    return rect;
}

void paintSwatch(HDC dc, HWND page, const Swatch& swatch) {
    RECT rect = pixelsOf(page, swatch.rect);
    // The sunken edge lies two pixels outside the swatch, so filling the swatch does not paint
    // over it.
    RECT frame = rect;
    ::InflateRect(&frame, 2, 2);
    ::DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    // A swatch with a colour is a plain block and its word is not drawn; without one it is a
    // button-face area with the word, if there is one.
    if (swatch.colour) {
        const win32::Brush brush(
            ::CreateSolidBrush(RGB(swatch.colour->red, swatch.colour->green, swatch.colour->blue)));
        ::FillRect(dc, &rect, brush.get());
        return;
    }
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    if (swatch.word.empty()) {
        return;
    }
    // The negative height asks for the size of the characters without internal leading: 8 points
    // at 96 dots per inch gives -11.
    const win32::Font font(::CreateFontA(-::MulDiv(kSwatchFontPoints, ::GetDeviceCaps(dc, LOGPIXELSY), 72), 0,
                                         0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                         DEFAULT_PITCH, "Tahoma"));
    // Declared after the font, so it is destroyed before it. A font must not be deleted while it
    // is selected into a device context.
    const win32::Selected selected(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    RECT text = rect;
    text.left += 2;
    text.top += kSwatchWordDrop;
    const std::string word(swatch.word);
    ::DrawTextA(dc, word.c_str(), static_cast<int>(word.size()), &text,
                DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

/// A page's window and what serves it.
struct PageDialogs::PageWindow {
    PageWindow(PageDialogs& owner, PageId id) : owner(owner), id(id) {}
    PageDialogs& owner;
    PageId id;
    win32::Window window;
    std::unique_ptr<DialogPageControls> controls;
    std::unique_ptr<SystemPickers> pickers;
    // The picture last drawn, kept between repaints.
    std::unique_ptr<LoadedPicture> preview;
};

PageDialogs::PageDialogs(HINSTANCE module, settings::TalkSettings& settings, settings::DirtyFlags& dirty,
                         PageEffects& effects, PageServices& services)
    : module_(module), settings_(settings), dirty_(dirty), effects_(effects), services_(services) {
    // Banners are loaded once for all pages, whether or not a page is ever opened. One that fails
    // to load stays null, and banner() then returns null.
    for (const PageInfo& page : pageTable()) {
        banners_[slot(page.id)].reset(static_cast<HBITMAP>(
            ::LoadImageA(module_, MAKEINTRESOURCEA(page.banner), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    }
}

PageDialogs::~PageDialogs() {
    // The windows go while the other members are still alive, as messages sent during destruction
    // could otherwise meet a half-destroyed object.
    for (const PageInfo& page : pageTable()) {
        destroy(page.id);
    }
}

bool PageDialogs::create(PageId page, sdk::WindowHandle parent) {
    if (pages_ == nullptr) {
        return false;
    }
    // A page has at most one window, so an earlier one goes first, along with anything in it that
    // was not stored.
    destroy(page);
    auto made = std::make_unique<PageWindow>(*this, page);
    HWND frame = static_cast<HWND>(parent);
    // The page's fill handler has already run when this returns. The window procedure gets the raw
    // pointer, while `made` still owns the object.
    HWND window = ::CreateDialogParamA(module_, MAKEINTRESOURCEA(pageInfo(page).dialogTemplate), frame,
                                       prefPageDialogProc, reinterpret_cast<LPARAM>(made.get()));
    if (window == nullptr) {
        return false;
    }
    // Only from here on do window(), store() and setVisible() find the page. Moving the unique_ptr
    // does not move the object, so the pointer in the window's user data stays valid.
    windows_[slot(page)] = std::move(made);
    // The origin is in dialog units of the frame and so is mapped with the frame, not with the
    // page.
    RECT origin{kPageOrigin.x, kPageOrigin.y, 0, 0};
    ::MapDialogRect(frame, &origin);
    ::SetWindowPos(window, nullptr, origin.left, origin.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(window, SW_SHOW);
    return true;
}

void PageDialogs::setVisible(PageId page, bool visible) {
    if (HWND shown = window(page)) {
        ::ShowWindow(shown, visible ? SW_SHOW : SW_HIDE);
    }
}

void PageDialogs::store(PageId page) {
    PageWindow* shown = windows_[slot(page)].get();
    // A page that was never opened has no controls to read, so its settings stay as they are.
    if (shown == nullptr || pageHandlers(page).store == nullptr) {
        return;
    }
    PageContext context = contextOf(*shown);
    pageHandlers(page).store(context);
}

void PageDialogs::destroy(PageId page) {
    // Taken out of the array first, so that window() already returns null while the window is
    // being destroyed.
    std::unique_ptr<PageWindow> gone = std::move(windows_[slot(page)]);
    if (gone != nullptr && gone->window) {
        // Let go first, so that the messages of its destruction find no page to serve.
        ::SetWindowLongPtrA(gone->window.get(), GWLP_USERDATA, 0);
        gone->window.reset();
    }
}

// The bitmap stays owned by this object; the caller must not delete it.
void* PageDialogs::banner(PageId page) const {
    return banners_[slot(page)].get();
}

HWND PageDialogs::window(PageId page) const {
    const PageWindow* shown = windows_[slot(page)].get();
    return shown != nullptr ? shown->window.get() : nullptr;
}

void PageDialogs::refreshWordMatchRow(WordEntryKey key) {
    // Does nothing while the word matching page is not open.
    if (PageWindow* words = windows_[slot(PageId::wordMatching)].get()) {
        PageContext context = contextOf(*words);
        prefs::refreshWordMatchRow(context, key);
    }
}

// The context only borrows the page's controls, pickers and state, so it must not outlive the page
// window.
PageContext PageDialogs::contextOf(PageWindow& page) {
    // A page window exists only once the pages are attached.
    return PageContext{*page.controls,          settings_,          dirty_,    effects_,
                       &pages_->state(page.id), page.pickers.get(), &services_};
}

INT_PTR CALLBACK PageDialogs::prefPageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* page = reinterpret_cast<PageWindow*>(lParam);
        ::SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
        // The window, controls and pickers must be set before the fill below, because contextOf
        // dereferences the controls. Filling can also send notices back into this procedure, which
        // by then finds a complete page.
        page->window.reset(dialog);
        page->controls = std::make_unique<DialogPageControls>(dialog);
        page->pickers = std::make_unique<SystemPickers>(dialog);
        if (page->id == PageId::display) {
            ::SendDlgItemMessageA(dialog, DISPLAY_TIME_HELP, EM_SETTABSTOPS, std::size(kHelpTabStops),
                                  reinterpret_cast<LPARAM>(kHelpTabStops));
        }
        PageContext context = page->owner.contextOf(*page);
        pageHandlers(page->id).fill(context);
        // TRUE lets the system give the focus to the first control that takes it.
        return TRUE;
    }
    auto* page = reinterpret_cast<PageWindow*>(::GetWindowLongPtrA(dialog, GWLP_USERDATA));
    if (page == nullptr) {
        return FALSE;  // before WM_INITDIALOG, or after the page was let go
    }
    return page->owner.onMessage(*page, message, wParam, lParam);
}

INT_PTR PageDialogs::onMessage(PageWindow& page, UINT message, WPARAM wParam, LPARAM lParam) {
    const PageHandlers& handlers = pageHandlers(page.id);
    switch (message) {
        case WM_COMMAND: {
            const int control = LOWORD(wParam);
            const int code = HIWORD(wParam);
            PageContext context = contextOf(page);
            // BN_CLICKED is 0, so other commands with code 0, such as IDOK from the Enter key,
            // also arrive at the click handler.
            if (code == BN_CLICKED) {
                // Called without a null test, as fill is, so every page must supply both; select,
                // edit and store may be null.
                handlers.click(context, control);
                return TRUE;
            }
            if (code == CBN_SELCHANGE) {
                if (handlers.select != nullptr) {
                    handlers.select(context, control);
                }
                return TRUE;
            }
            if (code == EN_CHANGE) {
                if (handlers.edit != nullptr) {
                    handlers.edit(context, control);
                }
                return FALSE;
            }
            return TRUE;
        }
        case WM_PAINT:
            // Only these pages have painting of their own. The others return FALSE, which leaves
            // the message to the default dialog handling.
            if (page.id == PageId::colors || page.id == PageId::fonts || page.id == PageId::buddyIcons) {
                paint(page);
                return TRUE;
            }
            return FALSE;
        case WM_NOTIFY: {
            const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
            PageContext context = contextOf(page);
            // The colour swatch depends on the selected tree node, so a new selection must draw it
            // again.
            if (page.id == PageId::colors && notice->code == TVN_SELCHANGEDA) {
                page.controls->repaint();
            } else if (notice->idFrom == WORDS_LIST && notice->code == LVN_COLUMNCLICK) {
                // For a column click, iSubItem holds the index of the column whose heading was
                // clicked.
                sortWordMatching(context, reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
            } else if (page.id == PageId::wordMatching && notice->code == NM_DBLCLK) {
                editMarkedWord(context);
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

void PageDialogs::paint(PageWindow& page) {
    PAINTSTRUCT paint{};
    // BeginPaint and EndPaint must both run for each WM_PAINT handled here; without them the area
    // stays invalid and the message keeps coming.
    HDC dc = ::BeginPaint(page.window.get(), &paint);
    PageContext context = contextOf(page);
    switch (page.id) {
        case PageId::fonts:
            for (const Swatch& swatch : fontSwatches(context)) {
                paintSwatch(dc, page.window.get(), swatch);
            }
            break;
        case PageId::colors:
            // With no swatch to show, nothing is drawn.
            if (const std::optional<Swatch> swatch = colourSwatch(context)) {
                paintSwatch(dc, page.window.get(), *swatch);
            }
            break;
        case PageId::buddyIcons: {
            // Only the top left corner is converted from dialog units. The size is added in
            // pixels, so the preview stays the same size whatever the dialog font.
            RECT area = pixelsOf(page.window.get(), {kPreviewLeft, kPreviewTop, kPreviewLeft, kPreviewTop});
            area.right = area.left + kPreviewPixels;
            // Clears the area first, so that no old picture shows when there is none now or the
            // file could not be loaded.
            area.bottom = area.top + kPreviewPixels;
            ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_BTNFACE));
            const std::string& file = context.state->preview;
            if (file.empty()) {
                // Frees the old picture, so choosing the same file later reads it afresh.
                page.preview.reset();
            } else {
                // The file is read only when its name differs from the one held, which keeps
                // ordinary repaints off the disk.
                if (page.preview == nullptr || page.preview->file() != file) {
                    page.preview = std::make_unique<LoadedPicture>(file);
                }
                page.preview->draw(dc, area);
            }
            break;
        }
        default:
            break;
    }
    ::EndPaint(page.window.get(), &paint);
}

}  // namespace talk::prefs
