#include "richtext/control/display_control.h"

#include <algorithm>

#include "base/ascii.h"
#include "richtext/control/clipboard.h"
#include "richtext/control/edit_bar_dialogs.h"
#include "richtext/control/hyperlink_dialog.h"
#include "richtext/control/line_painter.h"
#include "richtext/control/link_opener.h"
#include "richtext/control/skin_colours.h"
#include "richtext/html/html_clipboard.h"
#include "richtext/html/html_export.h"
#include "richtext/html/html_import.h"
#include "richtext/layout/line_measure.h"
#include "richtext/layout/markup_wrap.h"
#include "richtext/layout/text_search.h"
#include "richtext/markup/markup_plain.h"
#include "richtext/markup/markup_scanner.h"
#include "richtext/markup/percent_encoding.h"
#include "richtext/pictures/picture_drawing.h"

namespace richtext {

/// Animation timers are window timers; a new frame invalidates where the picture stands.
void WindowAnimationHost::startTimer(WindowId window, unsigned timerId, int delayMs) {
    ::SetTimer(reinterpret_cast<HWND>(window), timerId, static_cast<UINT>(std::max(delayMs, 10)), nullptr);
}
void WindowAnimationHost::killTimer(WindowId window, unsigned timerId) {
    ::KillTimer(reinterpret_cast<HWND>(window), timerId);
}
void WindowAnimationHost::drawFrame(WindowId window, const AnimatedPicture&, int, const Placement& placement,
                                    std::uint32_t) {
    const RECT area{placement.x, placement.y - placement.height, placement.x + placement.width, placement.y};
    ::InvalidateRect(reinterpret_cast<HWND>(window), &area, FALSE);
}

namespace {

constexpr UINT kCaretBlinkMs = 500;
constexpr UINT kAutoScrollMs = 100;
constexpr UINT kFrameMs = 30;
constexpr DWORD kCaptureSettleMs = 100;
constexpr DWORD kCaptureStepMs = 10;

BOOL CALLBACK paintNow(HWND window, LPARAM) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}
constexpr int kDragThreshold = 2;
constexpr int kCaretWidth = 2;
constexpr const char* kLockedText = "Editbox is locked, please wait...";
constexpr const char* kMeasureText = "HHggppqq|H";
constexpr int kColourCharacter = 3;
constexpr int kHostMediumFirst = 1;

bool keyDown(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

Modifiers currentModifiers() {
    return {keyDown(VK_CONTROL), keyDown(VK_SHIFT), keyDown(VK_MENU)};
}

/// Marks every blank as a wrap point and frames the line as the wrap engine reads it.
std::string wrapInputOf(std::string_view formatted) {
    std::string input(1, kSoftBreak);
    input.reserve(formatted.size() * 2 + 2);
    for (const char c : formatted) {
        input += c;
        if (c == ' ') {
            input += kSoftBreak;
        }
    }
    input += kParagraphEnd;
    return input;
}

std::string convertTabs(std::string_view text, const EditSettings& settings) {
    std::string out;
    for (const char c : text) {
        if (c == '\t' && settings.convertTabs) {
            out.append(static_cast<std::size_t>(std::max(0, settings.convertTabsAmount)), ' ');
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

}  // namespace

DisplayControl::DisplayControl(ControlKind kind, ControlHost& host, PictureCache& pictures,
                               PictureAnimator& animator)
    : kind_(kind),
      host_(host),
      pictures_(pictures),
      animator_(animator),
      measurer_(fonts_, [this](const PictureParameter& picture) { return pictureExtent(picture); }),
      edit_(measurer_) {
    doubleClicks = true;
    setClassName(kClassName);
    if (isEdit()) {
        margin_ = 0;
    }
}

DisplayControl::~DisplayControl() {
    cleanup();
}

Extent DisplayControl::pictureExtent(const PictureParameter& picture) {
    if (picture.source == PictureSource::Skin) {
        const EmoticonDef* emoticon = findEmoticon(host_.emoticons(), picture.text, host_.mediumName());
        if (emoticon == nullptr || !emoticon->source) {
            return {};
        }
        return {std::max(0, emoticon->source->width()), std::max(0, emoticon->source->height())};
    }
    const CachedPicture* cached = pictures_.get(percentDecode(picture.text));
    if (cached == nullptr) {
        return {};
    }
    return {cached->picture.width, cached->picture.height};
}

std::optional<SkinPicture> DisplayControl::skinPicture(std::string_view text) {
    const EmoticonDef* emoticon = findEmoticon(host_.emoticons(), text, host_.mediumName());
    return emoticon != nullptr ? skinPictureOf(*emoticon) : std::nullopt;
}

std::optional<SkinPicture> DisplayControl::skinPictureOf(const EmoticonDef& emoticon) {
    if (!emoticon.source) {
        return std::nullopt;
    }
    const EmoticonDef* found = &emoticon;
    // The toolkit is asked once per skin picture; the strip is decoded once by the cache.
    auto file = skinFiles_.find(found->source->name);
    if (file == skinFiles_.end()) {
        file = skinFiles_.emplace(found->source->name, host_.skinPictureFile(found->source->name)).first;
    }
    return SkinPicture{file->second.empty() ? nullptr : pictures_.get(file->second), *found->source};
}

TextStyle DisplayControl::baseStyle() const {
    return host_.fontSettings().style;
}

bool DisplayControl::createWindow(HWND parent, HINSTANCE instance, const RECT& rect) {
    const FontSettings& settings = host_.fontSettings();
    fontSize_ = settings.size;
    fonts_.setFace(settings.face, fonts_.heightOf(settings.size));
    setParent(parent, instance);
    setRect(rect);
    handCursor_ = ::LoadCursor(nullptr, IDC_HAND);
    invalidated_ = frameDue_ = false;  // a new window paints and runs no timer yet
    if (createChild() != 0) {
        return false;
    }
    lineHeight_ = measurer_.measureText(kMeasureText, {}).height;
    edit_.setLineHeight(lineHeight_);
    edit_.setBaseStyle(baseStyle());
    edit_.setUsableWidth(textWidth());
    lines().setVisibleHeight(clientHeight());
    if (isEdit()) {
        edit_.clearText();
    }
    updateTooltips();
    dropTarget_ = std::make_unique<DropTarget>([this] { return isEdit() && !locked_; },
                                               [this](const std::string& text) { insertPlain(text); });
    dropTarget_->registerWith(hwnd());
    return true;
}

void DisplayControl::cleanup() {
    captured_.reset();
    if (background_ != nullptr) {
        ::DeleteObject(background_);
        background_ = nullptr;
        backgroundOn_ = false;
    }
    if (find_) {
        find_->destroy();
        find_.reset();
    }
    if (dropTarget_) {
        dropTarget_->revoke();
        dropTarget_.reset();
    }
    if (hwnd() != nullptr) {
        animator_.removeWindow(reinterpret_cast<WindowId>(hwnd()));
    }
    for (HWND* tooltip : {&windowTooltip_, &zoneTooltip_}) {
        if (*tooltip != nullptr) {
            ::DestroyWindow(*tooltip);
            *tooltip = nullptr;
        }
    }
    zoneTools_.clear();
    destroyWindow();
}

void DisplayControl::applySkinRegion(HRGN region) {
    if (hwnd() != nullptr) {
        ::SetWindowRgn(hwnd(), region, TRUE);
    } else if (region != nullptr) {
        ::DeleteObject(region);
    }
}

LRESULT DisplayControl::onDestroy() {
    animator_.removeWindow(reinterpret_cast<WindowId>(hwnd()));
    return 0;
}

int DisplayControl::clientHeight() const {
    RECT client{};
    if (hwnd() != nullptr) {
        ::GetClientRect(hwnd(), &client);
    }
    return client.bottom;
}

int DisplayControl::textWidth() const {
    if (hwnd() == nullptr) {
        return 0;
    }
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    return std::max(0, static_cast<int>(client.right) - 2 * margin_);
}

void DisplayControl::redraw() {
    if (hwnd() != nullptr && !invalidated_) {
        ::InvalidateRect(hwnd(), nullptr, FALSE);
        invalidated_ = true;
    }
}

void DisplayControl::redrawWithLayout() {
    layoutDue_ = true;
    if (invalidated_ || frameDue_) {
        return;
    }
    if (hwnd() != nullptr && ::SetTimer(hwnd(), kFrameTimer, kFrameMs, nullptr) != 0) {
        frameDue_ = true;
    } else {
        redraw();
    }
}

void DisplayControl::scrollPages(int pages) {
    const int view = clientHeight();
    const int page = view > lineHeight_ ? view - lineHeight_ : view;
    lines().scrollTo(lines().scrollPos() + pages * page);
    redraw();
}

void DisplayControl::setLocation(const RECT& rect) {
    const bool widthChanged = rect.right - rect.left != this->rect().right - this->rect().left;
    setRect(rect);
    lines().setVisibleHeight(clientHeight());
    if (widthChanged) {
        if (isEdit()) {
            edit_.setUsableWidth(textWidth());
            edit_.lines().scrollTo(0);
            edit_.updateCaret();
        } else {
            host_.redrawHistory(false);
        }
    } else if (!isEdit()) {
        lines().scrollTo(lines().scrollPos());
    }
    host_.layout();
    updateTooltips();
    redraw();
}

void DisplayControl::setFont(const std::string& face, int size) {
    fontSize_ = size;
    fonts_.setFace(face, fonts_.heightOf(size));
    lineHeight_ = measurer_.measureText(kMeasureText, {}).height;
    edit_.setLineHeight(lineHeight_);
    edit_.setUsableWidth(0);
    edit_.setUsableWidth(textWidth());
    redraw();
}

void DisplayControl::setTooltipText(std::string text) {
    tooltipText_ = std::move(text);
    updateTooltips();
}

void DisplayControl::setLocked(bool locked, std::optional<std::string> text) {
    locked_ = locked;
    lockText_ = std::move(text);
    redraw();
}

void DisplayControl::updateEditBar(const sdk::EditCapabilities& bar) {
    EditCapabilities capabilities = edit_.capabilities();
    capabilities.wholeText = bar.wholeText != 0;
    capabilities.bold = bar.bold != 0;
    capabilities.italic = bar.italic != 0;
    capabilities.underline = bar.underline != 0;
    capabilities.sizes = bar.sizes != 0;
    capabilities.backColour = bar.backColour != 0;
    capabilities.textColour = bar.textColour != 0;
    capabilities.pictures = bar.pictures != 0;
    if (bar.pictures != 0 && bar.pictureAllowance != -1) {
        capabilities.pictureAllowance = bar.pictureAllowance;
    }
    edit_.setCapabilities(capabilities);
    if (bar.lock != 0) {
        lockText_ = bar.lockText != nullptr ? std::optional<std::string>(bar.lockText) : std::nullopt;
        redraw();
    }
    if (bar.lock != -1 && (bar.lock != 0) != locked_) {
        locked_ = bar.lock != 0;
        redraw();
    }
    const std::pair<const char*, bool> buttons[] = {{"editbar-bold", capabilities.bold},
                                                    {"editbar-italics", capabilities.italic},
                                                    {"editbar-underline", capabilities.underline},
                                                    {"editbar-sizeSmaller", capabilities.sizes},
                                                    {"editbar-sizeNormal", capabilities.sizes},
                                                    {"editbar-sizeLarger", capabilities.sizes},
                                                    {"editbar-backcolor", capabilities.backColour},
                                                    {"editbar-forecolor", capabilities.textColour},
                                                    {"editbar-link", true},
                                                    {"editbar-emoticon", true},
                                                    {"editbar-images", capabilities.pictures}};
    for (const auto& [button, enabled] : buttons) {
        host_.enableButton(button, enabled);
    }
}

void DisplayControl::chooseForegroundColor() {
    if (!isEdit() || locked_ || !edit_.capabilities().textColour) {
        return;
    }
    if (const auto colour = chooseEditColour(hwnd(), ColourTarget::Text, textColour_)) {
        edit_.setForeColor(*colour);
        afterEdit();
    }
}

void DisplayControl::chooseBackgroundColor() {
    if (!isEdit() || locked_ || !edit_.capabilities().backColour) {
        return;
    }
    if (const auto colour = chooseEditColour(hwnd(), ColourTarget::Back, textColour_)) {
        edit_.setBackColor(*colour);
        afterEdit();
    }
}

bool DisplayControl::insertPictureFromFile() {
    if (!isEdit() || locked_ || !edit_.capabilities().pictures ||
        edit_.capabilities().pictureAllowance == 0) {
        return true;
    }
    const auto path = choosePictureFile(hwnd(), host_.lastPictureFile());
    // The closed chooser hands the keyboard back to the window, not to the box the user typed in.
    focus();
    if (!path) {
        return false;
    }
    host_.setLastPictureFile(*path);
    edit_.insertPictureFile(*path);
    edit_.setModified(true);
    afterEdit();
    return true;
}

void DisplayControl::showHyperlinkDialog() {
    if (hwnd() == nullptr) {
        return;
    }
    richtext::showHyperlinkDialog(
        hwnd(), instance(),
        [this](std::string_view address, std::string_view text) { host_.sendUrl(address, text); });
}

bool DisplayControl::canPasteText() {
    return clipboardHasFormat(registeredFormat(kAolMailFormat)) || clipboardHasFormat(CF_TEXT) ||
           clipboardHasFormat(CF_OEMTEXT);
}

bool DisplayControl::canPasteHtml() {
    return clipboardHasFormat(registeredFormat(kHtmlFormat));
}

void DisplayControl::applySkinAttributes(const sdk::XmlNode* element) {
    const ControlColours colours = skinColours(element);
    setColours(colours.text, colours.back);
}

void DisplayControl::setColours(COLORREF text, COLORREF back) {
    textColour_ = text;
    backColour_ = back;
    redraw();
}

void DisplayControl::setBlackAndWhite(bool on) {
    blackAndWhite_ = on;
    redraw();
}

void DisplayControl::addMessage(std::string_view formatted, int id, std::string_view prefix) {
    std::vector<ChunkMeasure> layouts;
    const std::string input = wrapInputOf(formatted);
    const auto wrapped = wrapMarkupLine(
        {.input = input, .prefix = prefix, .usableWidth = textWidth(), .baseStyle = baseStyle()}, measurer_,
        layouts);
    for (const WrappedLine& line : wrapped) {
        lines_.addLine({.text = line.markup, .height = std::max(line.height, lineHeight_), .id = id});
    }
    redraw();
}

// --- tooltips ----------------------------------------------------------------------------------

void DisplayControl::updateTooltips() {
    if (hwnd() == nullptr) {
        return;
    }
    auto make = [this] {
        const HWND tip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX,
                                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                           nullptr, nullptr, instance(), nullptr);
        ::SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return tip;
    };
    if (!tooltipText_.empty()) {
        if (windowTooltip_ == nullptr) {
            windowTooltip_ = make();
        }
        TOOLINFOA tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = hwnd();
        tool.uId = 0;
        ::SendMessageA(windowTooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        ::GetClientRect(hwnd(), &tool.rect);
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        ::SendMessageA(windowTooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (zoneTooltip_ == nullptr) {
        zoneTooltip_ = make();
    }
}

void DisplayControl::relayToTooltips(const MouseMessage& message) {
    MSG relayed{message.window, message.message, message.wParam, message.lParam, 0, {}};
    for (const HWND tip : {windowTooltip_, zoneTooltip_}) {
        if (tip != nullptr) {
            ::SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
        }
    }
}

LRESULT DisplayControl::onNotify(LPARAM header) {
    auto* notice = reinterpret_cast<NMTTDISPINFOA*>(header);
    if (notice->hdr.code != TTN_GETDISPINFOA) {
        return 0;
    }
    if (notice->hdr.hwndFrom == windowTooltip_) {
        notice->lpszText = const_cast<char*>(tooltipText_.c_str());
        return 0;
    }
    const auto& zones = zones_.zones();
    const std::size_t index = notice->hdr.idFrom;
    zoneTooltipText_ =
        index < zones.size() && zones[index].tooltip ? percentDecode(*zones[index].tooltip) : std::string();
    notice->lpszText = const_cast<char*>(zoneTooltipText_.c_str());
    return 0;
}

// --- painting ----------------------------------------------------------------------------------

void DisplayControl::paintBackground(HDC dc, const RECT& client) {
    const win32::Brush back(::CreateSolidBrush(backColour_));
    ::FillRect(dc, &client, back.get());
    if (backgroundShown()) {
        // The picture at its own size in the corner; the back colour right of it and below it.
        BITMAP info{};
        ::GetObjectA(background_, sizeof info, &info);
        win32::MemoryDc picture(dc);
        const win32::Selected selected(picture.get(), background_);
        ::BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, picture.get(), 0, 0, SRCCOPY);
    } else if (transparent_ && captured_) {
        win32::MemoryDc screen(dc);
        const win32::Selected selected(screen.get(), captured_);
        ::BitBlt(dc, 0, 0, client.right, client.bottom, screen.get(), 0, 0, SRCCOPY);
    }
}

void DisplayControl::setTransparent(bool on) {
    if (on == transparent_) {
        return;
    }
    transparent_ = on;
    captureBackground();
    redraw();
}

void DisplayControl::captureBackground() {
    if (!transparent_ || hwnd() == nullptr) {
        return;
    }
    RECT onScreen{};
    ::GetWindowRect(hwnd(), &onScreen);
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    // What lies under the window shows once the window is out of the way and the rest has painted.
    const HWND frame = ::GetAncestor(hwnd(), GA_ROOT);
    ::ShowWindow(frame, SW_HIDE);
    // This thread's own windows (and the menu that chose transparency) cannot repaint while it
    // waits: it lets their exposures in and paints them, until the time to settle is up.
    const DWORD settled = ::GetTickCount() + kCaptureSettleMs;
    do {
        MSG pending;
        ::PeekMessageA(&pending, nullptr, 0, 0, PM_NOREMOVE | PM_QS_PAINT);
        ::EnumThreadWindows(::GetCurrentThreadId(), paintNow, 0);
        ::Sleep(kCaptureStepMs);
    } while (static_cast<LONG>(settled - ::GetTickCount()) > 0);
    const HDC screen = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    captured_.reset(::CreateCompatibleBitmap(screen, client.right, client.bottom));
    {
        win32::MemoryDc memory(screen);
        const win32::Selected selected(memory.get(), captured_);
        ::BitBlt(memory.get(), 0, 0, client.right, client.bottom, screen, onScreen.left, onScreen.top,
                 SRCCOPY);
    }
    ::DeleteDC(screen);
    ::ShowWindow(frame, SW_SHOWNOACTIVATE);
}

void DisplayControl::onPaint(HDC windowDc) {
    invalidated_ = false;
    if (layoutDue_) {
        layoutDue_ = false;
        host_.layout();
    }
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0) {
        return;
    }
    win32::MemoryDc memory(windowDc);
    const win32::Bitmap buffer(::CreateCompatibleBitmap(windowDc, width, height));
    const win32::Selected bufferSelection(memory.get(), buffer);
    const HDC dc = memory.get();
    const HGDIOBJ originalFont = ::GetCurrentObject(dc, OBJ_FONT);
    paintBackground(dc, client);
    zones_.clear();
    // What this paint no longer draws (scrolled away) stops animating.
    animator_.clearPlacements(reinterpret_cast<WindowId>(hwnd()));
    animator_.stopWindow(reinterpret_cast<WindowId>(hwnd()));

    const FontSettings& settings = host_.fontSettings();
    const COLORREF textColour =
        settings.textColour != -1 ? static_cast<COLORREF>(settings.textColour) : textColour_;
    PaintContext context{dc,
                         fonts_,
                         measurer_,
                         pictures_,
                         animator_,
                         reinterpret_cast<WindowId>(hwnd()),
                         zones_,
                         settings.style,
                         textColour,
                         backColour_,
                         margin_,
                         textWidth(),
                         host_.stretchImages(),
                         indent_,
                         [this](std::string_view text) { return skinPicture(text); }};
    LinePainter painter(context);

    if (locked_) {
        ::SelectObject(dc, fonts_.font(settings.style));
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, textColour);
        const std::string& text = lockText_ ? *lockText_ : std::string(kLockedText);
        ::TextOutA(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    } else {
        const LineBuffer& store = lines();
        // The selection in line positions, in reading order.
        std::optional<std::pair<LineCharacter, LineCharacter>> range;
        if (isEdit() && edit_.hasSelection()) {
            const LinePosition a = edit_.toLine(edit_.selectionStart());
            const LinePosition b = edit_.toLine(edit_.selectionFinish());
            range = {{a.line, a.character}, {b.line, b.character}};
        } else if (!isEdit() && selectionActive_ && anchor_ != selectionEnd_) {
            auto [first, last] = std::minmax(anchor_, selectionEnd_, [](const auto& p, const auto& q) {
                return p.line != q.line ? p.line > q.line : p.character < q.character;
            });
            range = {first, last};
        }
        auto selectionOf = [&](int index, std::size_t length) -> std::optional<LineSelection> {
            if (!range) {
                return std::nullopt;
            }
            const auto& [first, last] = *range;
            // Reading order: the edit box counts lines down, the display up.
            const bool after = isEdit() ? index > first.line : index < first.line;
            const bool before = isEdit() ? index < last.line : index > last.line;
            const bool onFirst = index == first.line;
            const bool onLast = index == last.line;
            if (!(onFirst || after) || !(onLast || before)) {
                return std::nullopt;
            }
            return LineSelection{onFirst ? first.character : 0, onLast ? last.character : length};
        };
        int y = height;
        int caretTop = -1;
        int caretBottom = -1;
        const LinePosition caret = edit_.caretLine();
        for (int index = store.firstLine(); index < store.getLineCount(); ++index) {
            const LineRecord* line = store.getLine(index);
            if (index == store.firstLine()) {
                y += store.firstLineOffset();
            }
            const int bottom = isEdit() ? line->height - y + height : y;
            if (base::equalsFolded(std::string_view(line->text).substr(0, 5), "<<hr>")) {
                painter.drawRule(isEdit() ? bottom - line->height / 2 : bottom - line->height / 2);
            } else {
                painter.drawLine(line->text, bottom, selectionOf(index, line->text.size()));
            }
            if (isEdit() && index == caret.line) {
                caretTop = bottom - line->height;
                caretBottom = bottom;
            }
            y -= line->height;
            if (y < 0) {
                break;
            }
        }
        if (isEdit() && focused_ && caretShown_) {
            const int x = margin_ + edit_.caretX();
            if (caretTop < 0) {
                caretTop = 0;
                caretBottom = lineHeight_;
            }
            const win32::Brush caretBrush(::CreateSolidBrush(textColour));
            const RECT bar{x, caretTop + 1, x + kCaretWidth, caretBottom - 1};
            ::FillRect(dc, &bar, caretBrush.get());
        }
    }
    ::SelectObject(dc, originalFont);
    if (blackAndWhite_) {
        drawBitmapGray(dc, 0, 0, width, height);
    }
    ::BitBlt(windowDc, 0, 0, width, height, dc, 0, 0, SRCCOPY);

    updateZoneTools();
}

void DisplayControl::updateZoneTools() {
    // An animation repaints many times a second: the tools change only with the zones, so that a
    // tooltip that is waiting to show, or showing, is left alone.
    std::vector<ZoneTool> tools;
    for (const HotZone& zone : zones_.zones()) {
        tools.push_back({zone.tooltip, RECT{zone.left, zone.top, zone.right, zone.bottom}});
    }
    const auto same = [](const ZoneTool& a, const ZoneTool& b) {
        return a.tooltip == b.tooltip && ::EqualRect(&a.rect, &b.rect) != FALSE;
    };
    if (zoneTooltip_ == nullptr || std::ranges::equal(tools, zoneTools_, same)) {
        return;
    }
    TOOLINFOA tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = hwnd();
    for (std::size_t i = 0; i < zoneTools_.size(); ++i) {
        tool.uId = i;
        ::SendMessageA(zoneTooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    zoneTools_ = std::move(tools);
    for (std::size_t i = 0; i < zoneTools_.size(); ++i) {
        if (!zoneTools_[i].tooltip) {
            continue;
        }
        tool.uId = i;
        tool.rect = zoneTools_[i].rect;
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        ::SendMessageA(zoneTooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// --- mouse -------------------------------------------------------------------------------------

std::optional<LineCharacter> DisplayControl::pointToCharacter(int x, int y, int line) {
    const LineBuffer& store = lines();
    y = std::max(0, y);
    const int textX = std::max(0, x - margin_);
    const int distance = isEdit() ? y : clientHeight() - y;
    if (line >= 0) {
        if (store.getLine(line) == nullptr) {
            return std::nullopt;
        }
    } else {
        int sum = 0;
        for (int index = store.firstLine(); index < store.getLineCount(); ++index) {
            sum += store.getLine(index)->height - (index == store.firstLine() ? store.firstLineOffset() : 0);
            if (sum > distance) {
                line = index;
                break;
            }
        }
        if (line < 0) {
            const int last = store.getLineCount() - 1;
            const LineRecord* record = store.getLine(last);
            return LineCharacter{std::max(last, 0), isEdit() && record != nullptr ? record->text.size() : 0};
        }
    }
    return LineCharacter{line, charIndexAtX(store.getLine(line)->text, textX, measurer_, baseStyle())};
}

LRESULT DisplayControl::onMouseMove(int x, int y, const MouseMessage& message) {
    relayToTooltips(message);
    const bool button = (message.wParam & MK_LBUTTON) != 0;
    if (!button && holding_) {
        holding_ = false;
        host_.setHidden(false);
        redraw();
    }
    if (selectionActive_ && buttonDown_ && button) {
        if (const auto end = pointToCharacter(x, y)) {
            if (isEdit()) {
                edit_.setSelection(edit_.anchor(), edit_.fromLine({end->line, end->character}));
                edit_.setCaret(edit_.fromLine({end->line, end->character}));
                redraw();
            } else if (*end != selectionEnd_) {
                selectionEnd_ = *end;
                redraw();
            }
        }
    } else if (buttonDown_ && button &&
               (std::abs(x - buttonDownPoint_.x) > kDragThreshold ||
                std::abs(y - buttonDownPoint_.y) > kDragThreshold)) {
        if (const auto start = pointToCharacter(buttonDownPoint_.x, buttonDownPoint_.y)) {
            if (!isEdit()) {
                holding_ = true;
                host_.setHidden(true);
            }
            anchor_ = *start;
            selectionEnd_ = *start;
            selectionActive_ = true;
            dragged_ = true;
            ::SetCapture(hwnd());
            if (isEdit()) {
                const EditPosition at = edit_.fromLine({start->line, start->character});
                edit_.setSelection(at, at);
            }
        }
    }
    const bool hover = zones_.isHandAt(x, y);
    if (hover != hover_) {
        hover_ = hover;
    }
    return 0;
}

LRESULT DisplayControl::onSetCursor(int, int) {
    // The cursor is set before the move that brought the pointer here is handled: what lies under
    // the pointer now decides, not what lay under it at the last move.
    POINT pointer{};
    if (::GetCursorPos(&pointer) && ::ScreenToClient(hwnd(), &pointer)) {
        hover_ = zones_.isHandAt(pointer.x, pointer.y);
    }
    if (hover_ && !selectionActive_) {
        ::SetCursor(handCursor_);
    } else {
        ::SetCursor(::LoadCursor(nullptr, selectionActive_ || isEdit() ? IDC_IBEAM : IDC_ARROW));
    }
    return 1;
}

LRESULT DisplayControl::onLButtonDown(int x, int y, const MouseMessage& message) {
    relayToTooltips(message);
    if (locked_) {
        return 0;
    }
    buttonDownPoint_ = {x, y};
    dragged_ = false;
    if (!host_.doubleClickLinks() && zones_.findAt(x, y) != nullptr) {
        return 0;
    }
    buttonDown_ = true;
    if (!isEdit()) {
        if (selectionActive_) {
            selectionActive_ = false;
            redraw();
        }
        return 0;
    }
    ::SetFocus(hwnd());
    const EditPosition old = edit_.caret();
    const auto at = pointToCharacter(x, y);
    if (!at) {
        return 0;
    }
    const EditPosition position = edit_.fromLine({at->line, at->character});
    if ((message.wParam & MK_SHIFT) != 0) {
        edit_.setSelection(edit_.hasSelection() ? edit_.anchor() : old, position);
        edit_.setCaret(position);
    } else if ((message.wParam & MK_CONTROL) != 0) {
        edit_.selectWordAt(position);
    } else {
        edit_.clearSelection();
        edit_.setCaret(position);
    }
    selectionActive_ = false;
    redraw();
    return 0;
}

LRESULT DisplayControl::onLButtonUp(int x, int y, const MouseMessage& message) {
    relayToTooltips(message);
    const bool wasDown = buttonDown_;
    ::ReleaseCapture();
    buttonDown_ = false;
    if (!isEdit() && selectionActive_) {
        copyToClipboard();
        selectionActive_ = false;
        holding_ = false;
        redraw();
        host_.setHidden(false);
        return 0;
    }
    selectionActive_ = false;
    if (!dragged_ && !host_.doubleClickLinks() && !locked_) {
        if (const HotZone* zone = zones_.findAt(x, y)) {
            const HotZone copy = *zone;
            activateZone(copy);
            return 0;
        }
    }
    if (wasDown) {
        host_.bringToFront();
    }
    return 0;
}

LRESULT DisplayControl::onLButtonDblClk(int x, int y) {
    if (host_.doubleClickLinks()) {
        if (const HotZone* zone = zones_.findAt(x, y)) {
            const HotZone copy = *zone;
            activateZone(copy);
            return 0;
        }
    }
    if (isEdit() && !locked_) {
        edit_.selectWordAt(edit_.caret());
        redraw();
    }
    return 0;
}

void DisplayControl::focus() {
    if (hwnd() != nullptr) {
        ::SetFocus(hwnd());
    }
}

LRESULT DisplayControl::onMouseWheel(int delta) {
    if (isEdit()) {
        host_.scrollDisplay(delta >= 0 ? 1 : -1);
        return 1;
    }
    // The display scrolls under the pointer as well: current Windows sends the wheel there.
    if (delta > 0) {
        lines_.scrollUpStep();
    } else {
        lines_.scrollDownStep();
    }
    host_.layout();
    redraw();
    return 0;
}

void DisplayControl::activateZone(const HotZone& zone) {
    if (base::equalsFolded(zone.kind, "action")) {
        return;
    }
    if (base::equalsFolded(zone.kind, "web")) {
        const std::string url = percentDecode(zone.value);
        if (!url.empty()) {
            openLink(hwnd(), url, host_.linksInNewBrowser());
        }
    } else if (base::equalsFolded(zone.kind, "file")) {
        saveFileAs(hwnd(), percentDecode(zone.value));
    } else if (base::equalsFolded(zone.kind, "nick")) {
        host_.sendToEngine("/query " + zone.value);
    } else {
        host_.activateZone(zone.kind, zone.value);
    }
}

LRESULT DisplayControl::onRButtonUp(int x, int y) {
    if ((!isEdit() && selectionActive_) || locked_) {
        return 0;
    }
    POINT screen{x, y};
    ::ClientToScreen(hwnd(), &screen);
    const HotZone* zone = zones_.findAt(x, y);
    if (zone != nullptr &&
        (base::equalsFolded(zone->kind, "web") || base::equalsFolded(zone->kind, "image"))) {
        menuZone_ = *zone;
        host_.showContextMenu(linkMenu(zone->kind), screen.x, screen.y);
        return 0;
    }
    if (isEdit()) {
        const ClipboardOffer offer{canPasteText(), canPasteHtml()};
        host_.showContextMenu(editMenu(edit_.capabilities(), edit_.hasSelection(), offer), screen.x,
                              screen.y);
        return 0;
    }
    // The conversation text has no menu of its own: the window's opens, as for any child window.
    ::SendMessageA(::GetParent(hwnd()), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd()),
                   MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    return 0;
}

// --- clipboard ---------------------------------------------------------------------------------

std::string DisplayControl::selectionPlain(std::string* markup) const {
    SelectionText selection;
    const LineBuffer& store = lines();
    if (isEdit()) {
        if (!edit_.hasSelection()) {
            return {};
        }
        const LinePosition a = edit_.toLine(edit_.selectionStart());
        const LinePosition b = edit_.toLine(edit_.selectionFinish());
        for (int i = a.line; i <= b.line; ++i) {
            selection.lines.push_back(store.getLine(i)->text);
        }
        selection.startCharacter = a.character;
        selection.endCharacter = b.character;
    } else {
        auto [first, last] = std::minmax(anchor_, selectionEnd_, [](const auto& p, const auto& q) {
            return p.line != q.line ? p.line > q.line : p.character < q.character;
        });
        for (int i = first.line; i >= last.line; --i) {
            if (const LineRecord* line = store.getLine(i)) {
                selection.lines.push_back(line->text);
            }
        }
        selection.startCharacter = first.character;
        selection.endCharacter = last.character;
    }
    if (selection.lines.empty()) {
        return {};
    }
    if (markup != nullptr) {
        *markup = selectionToMarkup(selection);
    }
    return selectionToPlainText(selection);
}

void DisplayControl::copyToClipboard() {
    std::string markup;
    const std::string plain = selectionPlain(&markup);
    if (plain.empty()) {
        return;  // a click or a drag over nothing leaves what the clipboard holds
    }
    std::optional<std::string> html;
    if (host_.mediumId() >= kHostMediumFirst) {
        FontPreamble preamble = host_.sentFont();
        preamble.size = fontSize_;
        html = markupToHtml(markup, preamble, host_.mediumId());
    }
    if (!putClipboardText(hwnd(), plain, html ? std::optional<std::string_view>(*html) : std::nullopt)) {
        ::MessageBoxA(hwnd(), "Could not grab clipboard", "Velloran error", MB_OK | MB_ICONERROR);
    }
}

void DisplayControl::insertPlain(std::string_view text) {
    if (!isEdit() || locked_) {
        return;
    }
    edit_.deleteSelection();
    edit_.insertText(escapeMarkup(convertTabs(text, host_.editSettings())));
    afterEdit();
}

void DisplayControl::sendTypingNotice() {
    if (!typingNoticeSent_) {
        typingNoticeSent_ = true;
        host_.sendTypingNotice();
    }
}

bool DisplayControl::paste() {
    if (locked_) {
        return false;
    }
    sendTypingNotice();
    const UINT aolMail = registeredFormat(kAolMailFormat);
    if (clipboardHasFormat(aolMail)) {
        if (const auto html = readClipboardFormat(hwnd(), aolMail)) {
            HtmlImportOptions options;
            const std::string markup = convertTabs(htmlToMarkup(*html, options), host_.editSettings());
            edit_.deleteSelection();
            const EditStyle before = edit_.getStyleAt(edit_.caret());
            edit_.insertText(markup);
            edit_.insertText(styleChange(edit_.getStyleAt(edit_.caret()), before));
            afterEdit();
            return true;
        }
    }
    auto text = readClipboardFormat(hwnd(), CF_TEXT);
    if (!text || text->empty()) {
        text = readClipboardFormat(hwnd(), CF_OEMTEXT);
    }
    if (!text) {
        return false;
    }
    insertPlain(*text);
    return true;
}

void DisplayControl::afterEdit() {
    edit_.updateCaret();
    caretShown_ = true;
    redraw();
}

// --- keys --------------------------------------------------------------------------------------

LRESULT DisplayControl::onKeyDown(WPARAM key, LPARAM) {
    if (!isEdit()) {
        return 0;
    }
    const EditCommand command =
        commandForKeyDown(static_cast<int>(key), currentModifiers(), host_.editSettings(), locked_);
    if (command != EditCommand::Complete) {
        completion_.endCycle();
    }
    runEditCommand(command, 0);
    // Escape may have closed the window; other keys leave the control to its aliases.
    if (static_cast<int>(key) != VK_ESCAPE && host_.alive()) {
        const char character =
            static_cast<char>(::MapVirtualKeyA(static_cast<UINT>(key), MAPVK_VK_TO_CHAR) & 0xFF);
        if (character != 0) {
            const Modifiers held = currentModifiers();
            host_.fireKeyboardAliases(character, held.alt, held.ctrl, held.shift,
                                      [this](std::string_view text) {
                                          if (locked_) {
                                              return;
                                          }
                                          edit_.insertText(std::string(text));
                                          edit_.setModified(true);
                                          afterEdit();
                                      });
        }
    }
    return 0;
}

LRESULT DisplayControl::onChar(WPARAM character, LPARAM) {
    if (!isEdit()) {
        return 0;
    }
    runEditCommand(
        commandForChar(static_cast<int>(character), currentModifiers(), host_.editSettings(), locked_),
        static_cast<int>(character));
    return 0;
}

LRESULT DisplayControl::onGetDlgCode() {
    // The edit box takes every key itself: Enter sends, Tab completes, arrows move the caret.
    return isEdit() ? DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS : 0;
}

LRESULT DisplayControl::onSysKeyDown(WPARAM key, LPARAM) {
    if (!isEdit()) {
        return 0;
    }
    const EditCommand command = commandForSysKeyDown(static_cast<int>(key), host_.editSettings(), locked_);
    runEditCommand(command, 0);
    return command != EditCommand::None || static_cast<int>(key) == kKeyF10 ? 1 : 0;
}

LRESULT DisplayControl::onSysChar(WPARAM character, LPARAM) {
    if (!isEdit()) {
        return 0;
    }
    const EditCommand command = commandForSysChar(static_cast<int>(character), host_.editSettings(), locked_);
    runEditCommand(command, 0);
    return command != EditCommand::None ? 1 : 0;
}

LRESULT DisplayControl::onCommand(WPARAM command, LPARAM) {
    host_.onMenuCommand(LOWORD(command));
    return 0;
}

void DisplayControl::moveCaret(EditCommand command, bool shift) {
    const EditPosition old = edit_.caret();
    const bool hadSelection = edit_.hasSelection();
    const EditPosition anchor = hadSelection ? edit_.anchor() : old;
    switch (command) {
        case EditCommand::Left:
        case EditCommand::WordLeft:
            edit_.moveLeft(command == EditCommand::WordLeft);
            break;
        case EditCommand::Right:
        case EditCommand::WordRight:
            edit_.moveRight(command == EditCommand::WordRight);
            break;
        case EditCommand::LineStart:
        case EditCommand::TextStart:
            edit_.moveHome(command == EditCommand::TextStart);
            break;
        case EditCommand::LineEnd:
        case EditCommand::TextEnd:
            edit_.moveEnd(command == EditCommand::TextEnd);
            break;
        case EditCommand::Up:
            edit_.moveVertical(-1);
            break;
        case EditCommand::Down:
            edit_.moveVertical(1);
            break;
        default:
            break;
    }
    if (shift) {
        edit_.setSelection(anchor, edit_.caret());
    } else {
        edit_.clearSelection();
    }
    caretShown_ = true;
    redraw();
}

void DisplayControl::recallHistory(bool older) {
    if (history_ == nullptr) {
        return;
    }
    edit_.clearSelection();
    if (edit_.modified()) {
        std::string text = edit_.markup();
        std::replace(text.begin(), text.end(), '\t', '\n');
        history_->add(text);
        if (older && !text.empty()) {
            history_->older();  // past the line just pushed aside (an empty one is not kept)
        }
    }
    older ? history_->older() : history_->newer();
    edit_.clearText();
    if (const auto line = history_->current()) {
        edit_.insertText(*line);
    }
    afterEdit();
    edit_.setModified(false);
}

void DisplayControl::completeNick() {
    const EditPosition caret = edit_.caret();
    const std::string& paragraph = edit_.paragraphs()[static_cast<std::size_t>(caret.paragraph)];
    const std::size_t start = edit_.wordStartBefore(caret, true).value_or(0);
    const std::size_t end =
        edit_.nextWordPos({caret.paragraph, start}, true).value_or(edit_.lineContentEnd(caret.paragraph));
    const std::string_view word = std::string_view(paragraph).substr(start, end - start);
    const auto chosen = completion_.complete(stripMarkup(word));
    if (!chosen) {
        return;
    }
    edit_.deleteRange({caret.paragraph, start}, {caret.paragraph, end});
    edit_.setCaret({caret.paragraph, start});
    edit_.insertText(escapeMarkup(*chosen));
    afterEdit();
}

void DisplayControl::runEditCommand(EditCommand command, int character) {
    const bool shift = keyDown(VK_SHIFT);
    switch (command) {
        case EditCommand::None:
            return;
        case EditCommand::Backspace:
        case EditCommand::WordBackspace:
            edit_.backspace(command == EditCommand::WordBackspace);
            break;
        case EditCommand::Delete:
            edit_.deleteForward();
            break;
        case EditCommand::Complete:
            completeNick();
            return;
        case EditCommand::Close:
            host_.close();
            return;
        case EditCommand::PageUp:
        case EditCommand::PageDown:
            host_.scrollDisplayPages(command == EditCommand::PageUp ? 1 : -1);
            return;
        case EditCommand::Left:
        case EditCommand::WordLeft:
        case EditCommand::Right:
        case EditCommand::WordRight:
        case EditCommand::LineStart:
        case EditCommand::TextStart:
        case EditCommand::LineEnd:
        case EditCommand::TextEnd:
        case EditCommand::Up:
        case EditCommand::Down:
            moveCaret(command, shift);
            return;
        case EditCommand::HistoryOlder:
        case EditCommand::HistoryNewer:
            recallHistory(command == EditCommand::HistoryOlder);
            return;
        case EditCommand::Copy:
            copyToClipboard();
            return;
        case EditCommand::Cut:
            copyToClipboard();
            edit_.deleteSelection();
            break;
        case EditCommand::Paste:
            paste();
            return;
        case EditCommand::SelectAll:
            edit_.selectAll();
            redraw();
            return;
        case EditCommand::Bold:
            edit_.toggleStyle('b', false);
            break;
        case EditCommand::Italic:
            edit_.toggleStyle('i', false);
            break;
        case EditCommand::Underline:
            edit_.toggleStyle('u', false);
            break;
        case EditCommand::ShowEmoticons:
            host_.showEmoticonPicker();
            return;
        case EditCommand::ShowFind:
            host_.showFind();
            return;
        case EditCommand::InsertColourCharacter:
            edit_.insertText(std::string(1, static_cast<char>(kColourCharacter)));
            break;
        case EditCommand::Send:
            sendText();
            return;
        case EditCommand::BreakLine:
            edit_.breakLine();
            break;
        case EditCommand::Clear:
            edit_.clearText();
            break;
        case EditCommand::Smaller:
            edit_.setFontSize(smallerFontSize(edit_.getStyleAt(edit_.caret()).size != 0
                                                  ? edit_.getStyleAt(edit_.caret()).size
                                                  : fontSize_));
            break;
        case EditCommand::Larger:
            edit_.setFontSize(largerFontSize(edit_.getStyleAt(edit_.caret()).size != 0
                                                 ? edit_.getStyleAt(edit_.caret()).size
                                                 : fontSize_));
            break;
        case EditCommand::InsertPicture:
            onMenuCommand(kCommandInsertPicture);
            return;
        case EditCommand::InsertCharacter: {
            sendTypingNotice();
            edit_.deleteSelection();
            const char c = static_cast<char>(character);
            edit_.insertText(c == '<' ? std::string("<<") : std::string(1, c));
            break;
        }
    }
    edit_.setModified(true);
    afterEdit();
}

void DisplayControl::sendText() {
    if (locked_ || !isEdit()) {
        return;
    }
    FontPreamble preamble = host_.sentFont();
    preamble.size = fontSize_;
    const auto html = exportHtml(edit_.paragraphs(), preamble, host_.mediumId(), [](const std::string& path) {
        std::optional<HtmlPicture> picture;
        if (auto decoded = decodePictureFile(std::filesystem::u8path(path))) {
            HtmlPicture read;
            read.width = decoded->width;
            read.height = decoded->height;
            FILE* file = std::fopen(path.c_str(), "rb");
            if (file != nullptr) {
                char block[4096];
                std::size_t got = 0;
                while ((got = std::fread(block, 1, sizeof(block), file)) > 0) {
                    read.bytes.append(block, got);
                }
                std::fclose(file);
                picture = std::move(read);
            }
        }
        return picture;
    });
    if (!html) {
        return;
    }
    SubmittedLine line;
    line.html = *html;
    line.plainText = editPlainText(edit_.paragraphs());
    line.command = commandWordOf(line.plainText);
    const EditStyle style = edit_.getStyleAt(edit_.caret());
    if (history_ != nullptr) {
        if (edit_.modified()) {
            std::string text = edit_.markup();
            std::replace(text.begin(), text.end(), '\t', '\n');
            history_->add(text);
        } else {
            history_->moveCurrentToEnd();
        }
    }
    completion_.endCycle();
    edit_.clearText();
    // The next message is typed in the style the last one ended in; that alone is no edit, which a
    // recall would push into the history.
    EditStyle reopened = style;
    if (reopened.size == fontSize_) {
        reopened.size = 0;
    }
    edit_.insertText(reopenCodes(reopened));
    edit_.setModified(false);
    typingNoticeSent_ = false;
    afterEdit();
    host_.submitEditLine(line);
}

// --- timers, focus, menus, find ----------------------------------------------------------------

LRESULT DisplayControl::onTimer(UINT_PTR timer) {
    if (timer == kFrameTimer) {
        ::KillTimer(hwnd(), kFrameTimer);
        frameDue_ = false;
        redraw();
    } else if (timer == kCaretTimer) {
        caretShown_ = !caretShown_;
        if (focused_) {
            redraw();
        }
    } else if (timer == kAutoScrollTimer) {
        if (autoScrollDirection_ == kScrollTowardFirstLine) {
            lines_.scrollDownStep();
        } else {
            lines_.scrollUpStep();
        }
        host_.layout();
        redraw();
    } else if (timer >= PictureAnimator::kFirstTimerId) {
        animator_.onAnimationTimer(static_cast<unsigned>(timer - PictureAnimator::kFirstTimerId),
                                   reinterpret_cast<WindowId>(hwnd()));
    }
    return 0;
}

void DisplayControl::startAutoScroll(int direction) {
    autoScrollDirection_ = direction;
    if (hwnd() != nullptr) {
        ::SetTimer(hwnd(), kAutoScrollTimer, kAutoScrollMs, nullptr);
    }
}

void DisplayControl::stopAutoScroll() {
    if (hwnd() != nullptr) {
        ::KillTimer(hwnd(), kAutoScrollTimer);
    }
}

// The caret blinks only in the box that has the focus; no other box keeps a timer for it.
LRESULT DisplayControl::onSetFocus() {
    focused_ = true;
    caretShown_ = true;
    if (isEdit()) {
        ::SetTimer(hwnd(), kCaretTimer, kCaretBlinkMs, nullptr);
    }
    redraw();
    return 0;
}

LRESULT DisplayControl::onKillFocus() {
    focused_ = false;
    ::KillTimer(hwnd(), kCaretTimer);
    redraw();
    return 0;
}

void DisplayControl::onMenuCommand(int commandId) {
    const std::string value = percentDecode(menuZone_.value);
    switch (commandId) {
        case kCommandLinkOpen:
        case kCommandLinkOpenNew:
            if (!value.empty()) {
                openLink(hwnd(), value, commandId == kCommandLinkOpenNew);
            }
            return;
        case kCommandLinkCopy:
            if (!value.empty() && !putClipboardText(hwnd(), value)) {
                return;
            }
            return;
        case kCommandSaveImage:
            saveFileAs(hwnd(), menuZone_.value);
            return;
        default:
            break;
    }
    if (!isEdit()) {
        return;
    }
    switch (commandId) {
        case kCommandBold:
            runEditCommand(EditCommand::Bold, 0);
            break;
        case kCommandItalics:
            runEditCommand(EditCommand::Italic, 0);
            break;
        case kCommandUnderline:
            runEditCommand(EditCommand::Underline, 0);
            break;
        case kCommandPaste:
            paste();
            break;
        case kCommandPasteSpecial:
            if (const auto block = readClipboardFormat(hwnd(), registeredFormat(kHtmlFormat))) {
                if (const auto markup = pasteSpecialMarkup(*block)) {
                    edit_.insertText(*markup);
                    edit_.setModified(true);
                    afterEdit();
                }
            }
            break;
        case kCommandCut:
            runEditCommand(EditCommand::Cut, 0);
            break;
        case kCommandCopy:
            copyToClipboard();
            break;
        case kCommandDelete:
            edit_.deleteSelection();
            afterEdit();
            break;
        case kCommandSelectAll:
            runEditCommand(EditCommand::SelectAll, 0);
            break;
        case kCommandClearAll:
            edit_.clearText();
            afterEdit();
            break;
        case kCommandSmaller:
            runEditCommand(EditCommand::Smaller, 0);
            break;
        case kCommandLarger:
            runEditCommand(EditCommand::Larger, 0);
            break;
        case kCommandNormalSize:
            edit_.setFontSize(fontSize_);
            afterEdit();
            break;
        case kCommandForeground:
            chooseForegroundColor();
            break;
        case kCommandBackground:
            chooseBackgroundColor();
            break;
        case kCommandInsertPicture:
            insertPictureFromFile();
            break;
        default:
            break;
    }
}

bool DisplayControl::loadBackgroundImage(const std::string& file) {
    auto* loaded = static_cast<HBITMAP>(
        ::LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (loaded == nullptr) {
        return false;
    }
    if (background_ != nullptr) {
        ::DeleteObject(background_);
    }
    background_ = loaded;
    backgroundFile_ = file;
    return true;
}

void DisplayControl::showBackgroundImage(bool on) {
    backgroundOn_ = on;
    redraw();
}

bool DisplayControl::findNext(const std::string& text, bool matchCase, bool up) {
    const auto line = findNextLine(lines_, text, matchCase, up);
    if (!line) {
        return false;
    }
    lines_.seekLine(*line);
    host_.layout();
    redraw();
    return true;
}

void DisplayControl::showFindDialog(HWND hostWindow) {
    if (!find_) {
        find_ = std::make_unique<FindDialog>();
    }
    find_->show(
        hwnd(), instance(),
        [this](const std::string& text, bool matchCase, bool up) { return findNext(text, matchCase, up); },
        hostWindow);
}

}  // namespace richtext
