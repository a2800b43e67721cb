#include "richtext/control/rich_control.h"

#include <algorithm>

#include "base/ascii.h"
#include "richtext/control/clipboard.h"
#include "richtext/control/link_opener.h"
#include "richtext/control/message_html.h"
#include "richtext/control/skin_colours.h"
#include "richtext/layout/line_measure.h"
#include "richtext/markup/percent_encoding.h"
#include "richtext/pictures/picture_drawing.h"

namespace richtext {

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

constexpr UINT kFrameMs = 30;
constexpr int kDragThreshold = 2;
constexpr const char* kLockedText = "Editbox is locked, please wait...";
constexpr const char* kMeasureText = "HHggppqq|H";

}  // namespace

RichControl::RichControl(LineOrder order, ControlHost& host, PictureCache& pictures,
                         PictureAnimator& animator)
    : host_(host),
      pictures_(pictures),
      animator_(animator),
      measurer_(fonts_, [this](const PictureParameter& picture) { return pictureExtent(picture); }),
      order_(order) {
    doubleClicks = true;
    setClassName(kClassName);
}

RichControl::~RichControl() {
    RichControl::cleanup();
}

Extent RichControl::pictureExtent(const PictureParameter& picture) {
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

std::optional<SkinPicture> RichControl::skinPicture(std::string_view text) {
    const EmoticonDef* emoticon = findEmoticon(host_.emoticons(), text, host_.mediumName());
    return emoticon != nullptr ? skinPictureOf(*emoticon) : std::nullopt;
}

std::optional<SkinPicture> RichControl::skinPictureOf(const EmoticonDef& emoticon) {
    if (!emoticon.source) {
        return std::nullopt;
    }
    // The toolkit is asked once per skin picture; the strip is decoded once by the cache.
    auto file = skinFiles_.find(emoticon.source->name);
    if (file == skinFiles_.end()) {
        file = skinFiles_.emplace(emoticon.source->name, host_.skinPictureFile(emoticon.source->name)).first;
    }
    return SkinPicture{file->second.empty() ? nullptr : pictures_.get(file->second), *emoticon.source};
}

bool RichControl::createWindow(HWND parent, HINSTANCE instance, const RECT& rect) {
    const FontSettings& settings = host_.fontSettings();
    fontSize_ = settings.size;
    fonts_.setFace(settings.face, fonts_.heightOf(settings.size));
    setParent(parent, instance);
    setRect(rect);
    handCursor_ = ::LoadCursor(nullptr, IDC_HAND);
    invalidated_ = frameDue_ = false;  // a new window paints and runs no timer yet
    const DWORD failure = createChild();
    clientSize_.reset();
    if (failure != 0) {
        return false;
    }
    lineHeight_ = measurer_.measureText(kMeasureText, {}).height;
    created();
    lines().setVisibleHeight(clientHeight());
    tooltips_.update(hwnd(), this->instance());
    dropTarget_ = std::make_unique<DropTarget>([this] { return acceptsDrop(); },
                                               [this](const std::string& text) { dropText(text); });
    dropTarget_->registerWith(hwnd());
    return true;
}

void RichControl::cleanup() {
    if (dropTarget_) {
        dropTarget_->revoke();
        dropTarget_.reset();
    }
    if (hwnd() != nullptr) {
        animator_.removeWindow(reinterpret_cast<WindowId>(hwnd()));
    }
    tooltips_.reset();
    destroyWindow();
}

void RichControl::applySkinRegion(HRGN region) {
    win32::Region outline(region);
    if (hwnd() != nullptr && ::SetWindowRgn(hwnd(), outline.get(), TRUE) != 0) {
        outline.release();  // the window owns it now
    }
}

LRESULT RichControl::onDestroy() {
    animator_.removeWindow(reinterpret_cast<WindowId>(hwnd()));
    return 0;
}

SIZE RichControl::clientSize() const {
    if (hwnd() == nullptr) {
        return {};
    }
    if (!clientSize_) {
        RECT client{};
        ::GetClientRect(hwnd(), &client);
        clientSize_ = SIZE{client.right, client.bottom};
    }
    return *clientSize_;
}

LRESULT RichControl::onSize(int, int) {
    clientSize_.reset();
    return 0;
}

int RichControl::clientHeight() const {
    return clientSize().cy;
}

int RichControl::textWidth() const {
    if (hwnd() == nullptr) {
        return 0;
    }
    return std::max(0, static_cast<int>(clientSize().cx) - 2 * margin_);
}

void RichControl::redraw() {
    if (hwnd() != nullptr && !invalidated_) {
        ::InvalidateRect(hwnd(), nullptr, FALSE);
        invalidated_ = true;
    }
}

void RichControl::redrawWithLayout() {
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

void RichControl::setLocation(const RECT& rect) {
    const bool widthChanged = rect.right - rect.left != this->rect().right - this->rect().left;
    setRect(rect);
    clientSize_.reset();
    lines().setVisibleHeight(clientHeight());
    placed(widthChanged);
    host_.layout();
    tooltips_.update(hwnd(), instance());
    redraw();
}

void RichControl::setFont(const std::string& face, int size) {
    fontSize_ = size;
    fonts_.setFace(face, fonts_.heightOf(size));
    lineHeight_ = measurer_.measureText(kMeasureText, {}).height;
    fontChanged();
    redraw();
}

void RichControl::setTooltipText(std::string text) {
    tooltips_.setWindowText(hwnd(), instance(), std::move(text));
}

void RichControl::setLocked(bool locked, std::optional<std::string> text) {
    locked_ = locked;
    lockText_ = std::move(text);
    redraw();
}

void RichControl::applySkinAttributes(const sdk::XmlNode* element) {
    const ControlColours colours = skinColours(element);
    setColours(colours.text, colours.back);
}

void RichControl::setColours(COLORREF text, COLORREF back) {
    textColour_ = text;
    backColour_ = back;
    redraw();
}

void RichControl::setBlackAndWhite(bool on) {
    blackAndWhite_ = on;
    redraw();
}

void RichControl::focus() {
    if (hwnd() != nullptr) {
        ::SetFocus(hwnd());
    }
}

LRESULT RichControl::onNotify(LPARAM header) {
    tooltips_.answer(reinterpret_cast<NMHDR*>(header), zones_);
    return 0;
}

// --- painting ----------------------------------------------------------------------------------

void RichControl::paintBackground(HDC dc, const RECT& client) {
    const win32::Brush back(::CreateSolidBrush(backColour_));
    ::FillRect(dc, &client, back.get());
}

bool RichControl::readsBefore(const LineCharacter& a, const LineCharacter& b) const {
    if (a.line != b.line) {
        return order_ == LineOrder::TopDown ? a.line < b.line : a.line > b.line;
    }
    return a.character < b.character;
}

void RichControl::onPaint(HDC windowDc) {
    invalidated_ = false;
    if (layoutDue_) {
        layoutDue_ = false;
        host_.layout();
    }
    const SIZE size = clientSize();
    const int width = size.cx;
    const int height = size.cy;
    const RECT client{0, 0, width, height};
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
        paintLines(painter, height);
        paintOver(dc, textColour);
    }
    ::SelectObject(dc, originalFont);
    if (blackAndWhite_) {
        drawBitmapGray(dc, 0, 0, width, height);
    }
    ::BitBlt(windowDc, 0, 0, width, height, dc, 0, 0, SRCCOPY);

    tooltips_.followZones(hwnd(), zones_);
}

void RichControl::paintLines(LinePainter& painter, int height) {
    const LineBuffer& store = lines();
    const auto range = selectionRange();
    const bool topDown = order_ == LineOrder::TopDown;
    auto selectionOf = [&](int index, std::size_t length) -> std::optional<LineSelection> {
        if (!range) {
            return std::nullopt;
        }
        const auto& [first, last] = *range;
        const bool after = topDown ? index > first.line : index < first.line;
        const bool before = topDown ? index < last.line : index > last.line;
        const bool onFirst = index == first.line;
        const bool onLast = index == last.line;
        if (!(onFirst || after) || !(onLast || before)) {
            return std::nullopt;
        }
        return LineSelection{onFirst ? first.character : 0, onLast ? last.character : length};
    };
    int y = height;
    for (int index = store.firstLine(); index < store.getLineCount(); ++index) {
        const LineRecord* line = store.getLine(index);
        if (index == store.firstLine()) {
            y += store.firstLineOffset();
        }
        const int bottom = topDown ? line->height - y + height : y;
        if (line->kind == LineKind::Rule) {
            painter.drawRule(bottom - line->height / 2);
        } else {
            painter.drawLine(line->text, bottom, selectionOf(index, line->text.size()));
        }
        linePainted(index, bottom - line->height, bottom);
        y -= line->height;
        if (y < 0) {
            break;
        }
    }
}

// --- mouse -------------------------------------------------------------------------------------

std::optional<LineCharacter> RichControl::pointToCharacter(int x, int y, int line) {
    const LineBuffer& store = lines();
    y = std::max(0, y);
    const int textX = std::max(0, x - margin_);
    const bool topDown = order_ == LineOrder::TopDown;
    const int distance = topDown ? y : clientHeight() - y;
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
            // Past the last line: the end of the edit box's text, the start of the oldest line shown.
            const int last = store.getLineCount() - 1;
            const LineRecord* record = store.getLine(last);
            return LineCharacter{std::max(last, 0), topDown && record != nullptr ? record->text.size() : 0};
        }
    }
    return LineCharacter{line, charIndexAtX(store.getLine(line)->text, textX, measurer_, baseStyle())};
}

LRESULT RichControl::onMouseMove(int x, int y, const MouseMessage& message) {
    tooltips_.relay(message);
    const bool button = (message.wParam & MK_LBUTTON) != 0;
    if (selectionActive_ && buttonDown_ && button) {
        if (const auto end = pointToCharacter(x, y)) {
            extendSelection(*end);
        }
    } else if (buttonDown_ && button &&
               (std::abs(x - buttonDownPoint_.x) > kDragThreshold ||
                std::abs(y - buttonDownPoint_.y) > kDragThreshold)) {
        if (const auto start = pointToCharacter(buttonDownPoint_.x, buttonDownPoint_.y)) {
            startSelection(*start);
            selectionActive_ = true;
            dragged_ = true;
            ::SetCapture(hwnd());
        }
    }
    hover_ = zones_.isHandAt(x, y);
    return 0;
}

LRESULT RichControl::onSetCursor(int, int) {
    // The cursor is set before the move that brought the pointer here is handled: what lies under
    // the pointer now decides, not what lay under it at the last move.
    POINT pointer{};
    if (::GetCursorPos(&pointer) && ::ScreenToClient(hwnd(), &pointer)) {
        hover_ = zones_.isHandAt(pointer.x, pointer.y);
    }
    if (hover_ && !selectionActive_) {
        ::SetCursor(handCursor_);
    } else {
        ::SetCursor(::LoadCursor(nullptr, selectionActive_ ? IDC_IBEAM : textCursor()));
    }
    return 1;
}

LRESULT RichControl::onLButtonDown(int x, int y, const MouseMessage& message) {
    tooltips_.relay(message);
    if (locked_) {
        return 0;
    }
    buttonDownPoint_ = {x, y};
    dragged_ = false;
    if (!host_.doubleClickLinks() && zones_.findAt(x, y) != nullptr) {
        return 0;
    }
    buttonDown_ = true;
    pressed(x, y, message.wParam);
    return 0;
}

LRESULT RichControl::onLButtonUp(int x, int y, const MouseMessage& message) {
    tooltips_.relay(message);
    const bool wasDown = buttonDown_;
    ::ReleaseCapture();
    buttonDown_ = false;
    if (selectionActive_ && finishSelection()) {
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

LRESULT RichControl::onLButtonDblClk(int x, int y) {
    if (host_.doubleClickLinks()) {
        if (const HotZone* zone = zones_.findAt(x, y)) {
            const HotZone copy = *zone;
            activateZone(copy);
            return 0;
        }
    }
    doubleClicked();
    return 0;
}

void RichControl::activateZone(const HotZone& zone) {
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

LRESULT RichControl::onRButtonUp(int x, int y) {
    if (locked_) {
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
    showOwnMenu(screen);
    return 0;
}

// --- clipboard, timers, focus, menus -----------------------------------------------------------

void RichControl::copyToClipboard() {
    const SelectionText selection = selectedText();
    if (selection.lines.empty()) {
        return;
    }
    const std::string plain = selectionToPlainText(selection);
    if (plain.empty()) {
        return;  // a click or a drag over nothing leaves what the clipboard holds
    }
    FontPreamble preamble = host_.sentFont();
    preamble.size = fontSize_;
    const auto html = clipboardHtml(selectionToMarkup(selection), preamble, host_.mediumId());
    if (!putClipboardText(hwnd(), plain, html ? std::optional<std::string_view>(*html) : std::nullopt)) {
        ::MessageBoxA(hwnd(), "Could not grab clipboard", "Velloran error", MB_OK | MB_ICONERROR);
    }
}

LRESULT RichControl::onTimer(UINT_PTR timer) {
    if (timer == kFrameTimer) {
        ::KillTimer(hwnd(), kFrameTimer);
        frameDue_ = false;
        redraw();
    } else if (timer >= PictureAnimator::kFirstTimerId) {
        animator_.onAnimationTimer(static_cast<unsigned>(timer - PictureAnimator::kFirstTimerId),
                                   reinterpret_cast<WindowId>(hwnd()));
    }
    return 0;
}

LRESULT RichControl::onSetFocus() {
    focused_ = true;
    redraw();
    return 0;
}

LRESULT RichControl::onKillFocus() {
    focused_ = false;
    redraw();
    return 0;
}

LRESULT RichControl::onCommand(WPARAM command, LPARAM) {
    host_.onMenuCommand(LOWORD(command));
    return 0;
}

void RichControl::onMenuCommand(int commandId) {
    const std::string value = percentDecode(menuZone_.value);
    switch (commandId) {
        case kCommandLinkOpen:
        case kCommandLinkOpenNew:
            if (!value.empty()) {
                openLink(hwnd(), value, commandId == kCommandLinkOpenNew);
            }
            return;
        case kCommandLinkCopy:
            if (!value.empty()) {
                putClipboardText(hwnd(), value);
            }
            return;
        case kCommandSaveImage:
            saveFileAs(hwnd(), menuZone_.value);
            return;
        default:
            runMenuCommand(commandId);
    }
}

}  // namespace richtext
