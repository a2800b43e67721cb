#pragma once
/// What the conversation display and the edit box share: the window with its fonts, colours and
/// tooltips, painting wrapped lines with their pictures and hot zones, the mouse over those zones,
/// a selection dragged out with the mouse and copied, and the drop target. The two controls on top
/// (`DisplayControl`, `EditControl`) bring their own lines and what their kind does with keys,
/// clicks and timers. A control reaches its message window only through `ControlHost`.

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "richtext/control/control_host.h"
#include "richtext/control/control_tooltips.h"
#include "richtext/control/drop_target.h"
#include "richtext/control/gdi_text_measurer.h"
#include "richtext/control/line_painter.h"
#include "richtext/control/native_window.h"
#include "richtext/edit/edit_text.h"
#include "richtext/layout/line_buffer.h"
#include "richtext/markup/markup_plain.h"
#include "richtext/pictures/picture_animator.h"
#include "richtext/pictures/picture_cache.h"
#include "sdk/xml_table.h"

namespace richtext {

/// Animation timers as window timers; a new frame invalidates where the picture stands, and the
/// paint that follows draws it.
class WindowAnimationHost : public AnimationHost {
public:
    void startTimer(WindowId window, unsigned timerId, int delayMs) override;
    void killTimer(WindowId window, unsigned timerId) override;
    void drawFrame(WindowId window, const AnimatedPicture& picture, int frame, const Placement& placement,
                   std::uint32_t fill) override;
};

enum class ControlKind { Display, Edit };

/// A position in the control's lines as the mouse finds it.
struct LineCharacter {
    int line = 0;
    std::size_t character = 0;
    bool operator==(const LineCharacter&) const = default;
};

/// Which way the lines run from line 0: the display's newest line sits at the bottom with older
/// ones above it; the edit box's first line sits at the top.
enum class LineOrder { BottomUp, TopDown };

class RichControl : public NativeWindow {
public:
    static constexpr int kDefaultIndent = 15;
    static constexpr const char* kClassName = "velloran display";

    RichControl(LineOrder order, ControlHost& host, PictureCache& pictures, PictureAnimator& animator);
    ~RichControl() override;

    /// Creates the window in `parent` at `rect`, with its tooltip and drop target.
    bool createWindow(HWND parent, HINSTANCE instance, const RECT& rect);
    /// Releases everything the window made; harmless twice.
    virtual void cleanup();
    /// The skin moved or sized the control.
    void setLocation(const RECT& rect);
    void setFont(const std::string& face, int size);
    void setTooltipText(std::string text);
    void setLocked(bool locked, std::optional<std::string> text = {});
    void setColours(COLORREF text, COLORREF back);
    /// The colours of the control's skin element (null: black on white).
    void applySkinAttributes(const sdk::XmlNode* element);
    /// Gives the window the skin's outline, which the window then owns; none makes it rectangular.
    void applySkinRegion(HRGN region);
    void setBlackAndWhite(bool on);

    ControlHost& host() { return host_; }
    /// Gives the control's window the keyboard focus.
    void focus();
    /// The picture and rectangle that show an emoticon; nothing without a source.
    std::optional<SkinPicture> skinPictureOf(const EmoticonDef& emoticon);

    virtual LineBuffer& lines() = 0;
    virtual const LineBuffer& lines() const = 0;
    /// Invalidates the window; painting follows when the queue is idle. A window that is still
    /// waiting for its paint is not invalidated again.
    void redraw();
    /// Redraws when the next frame is due, and has the host place its scroll bars at that paint:
    /// a burst of lines is drawn at most once a frame, however fast it comes.
    void redrawWithLayout();
    int textWidth() const;
    TextMeasurer& measurer() { return measurer_; }
    const HotZoneList& zones() const { return zones_; }
    bool selectionActive() const { return selectionActive_; }

    /// Puts the selection on the clipboard as plain text, and as HTML for a host medium.
    void copyToClipboard();
    /// A command of the control's context menu, or of its window's menu.
    void onMenuCommand(int commandId);
    std::optional<LineCharacter> pointToCharacter(int x, int y, int line = -1);

protected:
    // What the kind of control decides.
    /// The selected lines in reading order; no lines when nothing is selected.
    virtual SelectionText selectedText() const = 0;
    /// The selection in line positions, in reading order, when there is one to draw.
    virtual std::optional<std::pair<LineCharacter, LineCharacter>> selectionRange() const = 0;
    /// The window was made; the lines know their height and width.
    virtual void created() {}
    /// The control was placed anew; `widthChanged` when its lines need wrapping again.
    virtual void placed(bool widthChanged) = 0;
    /// The font changed: the line height and width are new.
    virtual void fontChanged() {}
    /// A menu command the link menu does not handle.
    virtual void runMenuCommand(int commandId) { (void)commandId; }
    /// Dragging started a selection at `start`.
    virtual void startSelection(const LineCharacter& start) = 0;
    /// The dragged selection reaches `end`.
    virtual void extendSelection(const LineCharacter& end) = 0;
    /// The button went down on the text (no link took the click); `keys` as the message has them.
    virtual void pressed(int x, int y, WPARAM keys) = 0;
    /// The button came up after a drag that selected; true when that ends the click.
    virtual bool finishSelection() { return false; }
    /// A double click that no link took.
    virtual void doubleClicked() {}
    /// The right button came up over no link.
    virtual void showOwnMenu(POINT screen) = 0;
    /// What the pointer shows over text.
    virtual LPCSTR textCursor() const = 0;
    virtual bool acceptsDrop() const { return false; }
    virtual void dropText(const std::string& text) { (void)text; }
    /// The line at `index` was drawn between `top` and `bottom`.
    virtual void linePainted(int index, int top, int bottom) { (void)index, (void)top, (void)bottom; }
    /// Draws over the lines (the caret) in the text colour.
    virtual void paintOver(HDC dc, COLORREF textColour) { (void)dc, (void)textColour; }
    /// The back colour; a display may show a picture over it.
    virtual void paintBackground(HDC dc, const RECT& client);

    LRESULT onLButtonDblClk(int x, int y) override;
    LRESULT onMouseMove(int x, int y, const MouseMessage& message) override;
    LRESULT onSetCursor(int hitTest, int mouseMessage) override;
    LRESULT onLButtonDown(int x, int y, const MouseMessage& message) override;
    LRESULT onLButtonUp(int x, int y, const MouseMessage& message) override;
    LRESULT onRButtonUp(int x, int y) override;
    void onPaint(HDC dc) override;
    LRESULT onTimer(UINT_PTR timer) override;
    LRESULT onNotify(LPARAM header) override;
    LRESULT onSetFocus() override;
    LRESULT onKillFocus() override;
    LRESULT onCommand(WPARAM command, LPARAM) override;
    LRESULT onDestroy() override;
    LRESULT onSize(int width, int height) override;

    enum Timer : UINT_PTR { kCaretTimer = 1, kFrameTimer = 2, kAutoScrollTimer = 100 };

    int clientHeight() const;
    TextStyle baseStyle() const { return host_.fontSettings().style; }
    void activateZone(const HotZone& zone);
    /// True when `a` is read before `b`.
    bool readsBefore(const LineCharacter& a, const LineCharacter& b) const;

    ControlHost& host_;
    PictureCache& pictures_;
    PictureAnimator& animator_;
    FontCache fonts_;
    GdiTextMeasurer measurer_;
    HotZoneList zones_;
    COLORREF textColour_ = RGB(0, 0, 0);
    COLORREF backColour_ = RGB(255, 255, 255);
    int margin_ = 0;
    int lineHeight_ = EditText::kDefaultLineHeight;
    int fontSize_ = 100;
    bool locked_ = false;
    std::optional<std::string> lockText_;
    bool focused_ = false;
    bool selectionActive_ = false;  ///< a drag is selecting
    bool buttonDown_ = false;

private:
    Extent pictureExtent(const PictureParameter& picture);
    /// The client area's size, read from the window once and kept until it reports a new size:
    /// every arriving line asks for the width it wraps to.
    SIZE clientSize() const;
    std::optional<SkinPicture> skinPicture(std::string_view text);
    void paintLines(LinePainter& painter, int height);

    LineOrder order_;
    ControlTooltips tooltips_;
    std::unique_ptr<DropTarget> dropTarget_;
    std::map<std::string, std::string, std::less<>> skinFiles_;  ///< skin picture name -> its file
    HotZone menuZone_;
    HCURSOR handCursor_ = nullptr;
    bool blackAndWhite_ = false;
    int indent_ = kDefaultIndent;
    mutable std::optional<SIZE> clientSize_;
    bool invalidated_ = false;  ///< the whole window waits for its paint
    bool layoutDue_ = false;
    bool frameDue_ = false;  ///< the frame timer runs
    bool dragged_ = false;
    POINT buttonDownPoint_{};
    bool hover_ = false;
};

}  // namespace richtext
