#pragma once
/// The rich-text control of a message window: the read-only conversation display, or the edit box
/// the user types in. It owns its window, fonts, tooltips, drop target and Find dialog, and reaches
/// its message window only through `ControlHost`.

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "richtext/control/control_host.h"
#include "richtext/control/drop_target.h"
#include "richtext/control/find_dialog.h"
#include "richtext/control/gdi_text_measurer.h"
#include "richtext/control/line_painter.h"
#include "richtext/control/native_window.h"
#include "richtext/edit/edit_keys.h"
#include "richtext/edit/edit_text.h"
#include "richtext/edit/input_history.h"
#include "richtext/edit/nick_completion.h"
#include "richtext/layout/line_buffer.h"
#include "richtext/pictures/picture_animator.h"
#include "richtext/pictures/picture_cache.h"
#include "sdk/window_records.h"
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

class DisplayControl : public NativeWindow {
public:
    static constexpr int kDisplayMargin = 10;
    static constexpr int kDefaultIndent = 15;
    static constexpr const char* kClassName = "velloran display";

    DisplayControl(ControlKind kind, ControlHost& host, PictureCache& pictures, PictureAnimator& animator);
    ~DisplayControl() override;

    /// Creates the window in `parent` at `rect`, with its tooltip, caret timer and drop target.
    bool createWindow(HWND parent, HINSTANCE instance, const RECT& rect);
    /// Releases everything the window made, the Find dialog included; harmless twice.
    void cleanup();
    /// The skin moved or sized the control: a width change re-wraps.
    void setLocation(const RECT& rect);
    void setFont(const std::string& face, int size);
    void setTooltipText(std::string text);
    void setLocked(bool locked, std::optional<std::string> text = {});

    // The edit bar.
    /// Takes what the medium lets the edit box format, and its lock, and enables the bar's buttons.
    void updateEditBar(const sdk::EditCapabilities& capabilities);
    void chooseForegroundColor();
    void chooseBackgroundColor();
    /// F10 and the menu: false when the user cancelled; true when a picture was inserted or none
    /// may be.
    bool insertPictureFromFile();
    /// What the edit menu's paste entries are enabled by.
    static bool canPasteText();
    static bool canPasteHtml();
    /// The edit bar's link button: the modal Send Hyperlink dialog.
    void showHyperlinkDialog();
    void setColours(COLORREF text, COLORREF back);
    /// The colours of the control's skin element (null: black on white).
    void applySkinAttributes(const sdk::XmlNode* element);
    /// Gives the window the skin's outline, which the window then owns; none makes it rectangular.
    void applySkinRegion(HRGN region);
    void setBlackAndWhite(bool on);
    /// Scrolls a step every 100 ms while a skin scroll button is held: toward line 0 (the newest)
    /// for `kScrollTowardFirstLine`, toward older lines otherwise.
    static constexpr int kScrollTowardFirstLine = 1;
    void startAutoScroll(int direction);
    void stopAutoScroll();
    /// Loads a bitmap file as the background picture; on failure the shown picture stays and
    /// false is returned.
    bool loadBackgroundImage(const std::string& file);
    /// Draws the loaded background picture (tiled) or the plain back colour.
    void showBackgroundImage(bool on);
    bool backgroundShown() const { return backgroundOn_ && background_ != nullptr; }
    bool transparent() const { return transparent_; }
    /// Shows what the screen held under the control (captured now) as its background.
    void setTransparent(bool on);
    const std::string& backgroundFile() const { return backgroundFile_; }

    ControlHost& host() { return host_; }
    /// Gives the control's window the keyboard focus.
    void focus();
    /// The picture and rectangle that show an emoticon; nothing without a source.
    std::optional<SkinPicture> skinPictureOf(const EmoticonDef& emoticon);

    // The display's lines.
    LineBuffer& lines() { return kind_ == ControlKind::Edit ? edit_.lines() : lines_; }
    const LineBuffer& lines() const { return kind_ == ControlKind::Edit ? edit_.lines() : lines_; }
    /// Wraps one formatted message to the width and adds its lines at the bottom.
    void addMessage(std::string_view formatted, int id, std::string_view prefix = {});
    /// Invalidates the window; painting follows when the queue is idle. A window that is still
    /// waiting for its paint is not invalidated again.
    void redraw();
    /// Redraws when the next frame is due, and has the host place its scroll bars at that paint:
    /// a burst of lines is drawn at most once a frame, however fast it comes.
    void redrawWithLayout();
    int textWidth() const;
    /// Scrolls by whole views less one line toward older (positive) or newer lines, so that the
    /// line at the edge stays in sight and none is passed over.
    void scrollPages(int pages);
    TextMeasurer& measurer() { return measurer_; }
    const HotZoneList& zones() const { return zones_; }
    bool selectionActive() const { return selectionActive_; }

    // The edit box.
    EditText& edit() { return edit_; }
    NickCompletion& completion() { return completion_; }
    void setInputHistory(InputHistory* history) { history_ = history; }
    void sendText();
    bool paste();
    void copyToClipboard();
    /// A drop or a plain-text paste: "<" doubled, tabs converted.
    void insertPlain(std::string_view text);

    void showFindDialog(HWND hostWindow);
    /// Finds the next line from the view holding `text`; false when none does.
    bool findNext(const std::string& text, bool matchCase, bool up);
    FindDialog* findDialog() { return find_.get(); }
    void onMenuCommand(int commandId);
    std::optional<LineCharacter> pointToCharacter(int x, int y, int line = -1);

protected:
    LRESULT onLButtonDblClk(int x, int y) override;
    LRESULT onMouseMove(int x, int y, const MouseMessage& message) override;
    LRESULT onSetCursor(int hitTest, int mouseMessage) override;
    LRESULT onLButtonDown(int x, int y, const MouseMessage& message) override;
    LRESULT onLButtonUp(int x, int y, const MouseMessage& message) override;
    LRESULT onRButtonUp(int x, int y) override;
    void onPaint(HDC dc) override;
    LRESULT onKeyDown(WPARAM key, LPARAM flags) override;
    LRESULT onSysKeyDown(WPARAM key, LPARAM flags) override;
    LRESULT onSysChar(WPARAM character, LPARAM flags) override;
    LRESULT onChar(WPARAM character, LPARAM flags) override;
    LRESULT onGetDlgCode() override;
    LRESULT onTimer(UINT_PTR timer) override;
    LRESULT onNotify(LPARAM header) override;
    LRESULT onSetFocus() override;
    LRESULT onKillFocus() override;
    LRESULT onMouseWheel(int delta) override;
    LRESULT onCommand(WPARAM command, LPARAM) override;
    LRESULT onDestroy() override;

private:
    enum Timer : UINT_PTR { kCaretTimer = 1, kFrameTimer = 2, kAutoScrollTimer = 100 };

    bool isEdit() const { return kind_ == ControlKind::Edit; }
    TextStyle baseStyle() const;
    /// The back colour, the background picture at its own size, or the captured screen.
    void paintBackground(HDC dc, const RECT& client);
    void captureBackground();
    int clientHeight() const;
    void relayToTooltips(const MouseMessage& message);
    void activateZone(const HotZone& zone);
    void runEditCommand(EditCommand command, int character);
    void moveCaret(EditCommand command, bool shift);
    void recallHistory(bool older);
    void completeNick();
    /// Once per message, at the first key or paste: the medium hears that the user types.
    void sendTypingNotice();
    void afterEdit();
    void updateTooltips();
    Extent pictureExtent(const PictureParameter& picture);
    std::optional<SkinPicture> skinPicture(std::string_view text);
    std::string selectionPlain(std::string* markup) const;

    ControlKind kind_;
    ControlHost& host_;
    PictureCache& pictures_;
    PictureAnimator& animator_;
    FontCache fonts_;
    GdiTextMeasurer measurer_;
    LineBuffer lines_;
    EditText edit_;
    NickCompletion completion_;
    InputHistory* history_ = nullptr;
    HotZoneList zones_;
    HotZone menuZone_;
    std::map<std::string, std::string, std::less<>> skinFiles_;  ///< skin picture name -> its file
    std::unique_ptr<FindDialog> find_;
    std::unique_ptr<DropTarget> dropTarget_;
    HWND windowTooltip_ = nullptr;
    HWND zoneTooltip_ = nullptr;
    /// The zone tooltip's tools, one per zone of the last paint (by index).
    struct ZoneTool {
        std::optional<std::string> tooltip;
        RECT rect;
    };
    std::vector<ZoneTool> zoneTools_;
    void updateZoneTools();
    std::string tooltipText_;
    std::string zoneTooltipText_;
    HCURSOR handCursor_ = nullptr;

    COLORREF textColour_ = RGB(0, 0, 0);
    COLORREF backColour_ = RGB(255, 255, 255);
    bool blackAndWhite_ = false;
    HBITMAP background_ = nullptr;
    std::string backgroundFile_;
    bool backgroundOn_ = false;
    bool transparent_ = false;
    win32::Bitmap captured_;  ///< the screen under the control when it turned transparent
    int margin_ = kDisplayMargin;
    int indent_ = kDefaultIndent;
    int lineHeight_ = EditText::kDefaultLineHeight;
    int fontSize_ = 100;
    bool locked_ = false;
    bool invalidated_ = false;  ///< the whole window waits for its paint
    bool layoutDue_ = false;
    bool frameDue_ = false;  ///< the frame timer runs
    int autoScrollDirection_ = 0;
    std::optional<std::string> lockText_;

    // Mouse and selection.
    LineCharacter anchor_;
    LineCharacter selectionEnd_;
    bool selectionActive_ = false;
    bool buttonDown_ = false;
    bool dragged_ = false;
    POINT buttonDownPoint_{};
    bool hover_ = false;
    bool holding_ = false;

    // Caret.
    bool focused_ = false;
    bool caretShown_ = true;
    bool typingNoticeSent_ = false;
};

}  // namespace richtext
