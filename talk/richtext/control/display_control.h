#pragma once
/// The read-only conversation display of a message window: the lines its window wraps into it,
/// newest at the bottom; a selection dragged out with the mouse is copied when the button comes
/// up, while the window holds arriving lines back. It also has the background picture or the
/// captured screen behind the text, the Find dialog and the skin's scroll buttons.

#include <memory>
#include <string>

#include "richtext/control/find_dialog.h"
#include "richtext/control/rich_control.h"
#include "win32/unique_handle.h"

namespace richtext {

class DisplayControl : public RichControl {
public:
    static constexpr int kDisplayMargin = 10;

    DisplayControl(ControlHost& host, PictureCache& pictures, PictureAnimator& animator);
    ~DisplayControl() override;

    /// Releases the window, the Find dialog and the pictures; harmless twice.
    void cleanup() override;

    /// The lines the window wraps its messages into; line 0 is the newest.
    LineBuffer& lines() override { return lines_; }
    const LineBuffer& lines() const override { return lines_; }
    /// Scrolls by whole views less one line toward older (positive) or newer lines, so that the
    /// line at the edge stays in sight and none is passed over.
    void scrollPages(int pages);
    /// Scrolls a step every 100 ms while a skin scroll button is held: toward line 0 (the newest)
    /// for `kScrollTowardFirstLine`, toward older lines otherwise.
    static constexpr int kScrollTowardFirstLine = 1;
    void startAutoScroll(int direction);
    void stopAutoScroll();

    /// Loads a bitmap file as the background picture; on failure the shown picture stays and
    /// false is returned.
    bool loadBackgroundImage(const std::string& file);
    /// Draws the loaded background picture (in the corner) or the plain back colour.
    void showBackgroundImage(bool on);
    bool backgroundShown() const { return backgroundOn_ && background_; }
    bool transparent() const { return transparent_; }
    /// Shows what the screen held under the control (captured now) as its background.
    void setTransparent(bool on);
    const std::string& backgroundFile() const { return backgroundFile_; }

    void showFindDialog(HWND hostWindow);
    /// Finds the next line from the view holding `text`; false when none does.
    bool findNext(const std::string& text, bool matchCase, bool up);
    FindDialog* findDialog() { return find_.get(); }

protected:
    SelectionText selectedText() const override;
    std::optional<std::pair<LineCharacter, LineCharacter>> selectionRange() const override;
    void placed(bool widthChanged) override;
    void startSelection(const LineCharacter& start) override;
    void extendSelection(const LineCharacter& end) override;
    void pressed(int x, int y, WPARAM keys) override;
    bool finishSelection() override;
    void showOwnMenu(POINT screen) override;
    LPCSTR textCursor() const override { return IDC_ARROW; }
    void paintBackground(HDC dc, const RECT& client) override;

    LRESULT onMouseMove(int x, int y, const MouseMessage& message) override;
    LRESULT onRButtonUp(int x, int y) override;
    LRESULT onMouseWheel(int delta) override;
    LRESULT onTimer(UINT_PTR timer) override;

private:
    /// The ends of the dragged selection in reading order.
    std::pair<LineCharacter, LineCharacter> orderedSelection() const;
    void captureBackground();
    /// One step of the line store up or down, then laid out and drawn again.
    void scrollOneStep(bool up);

    LineBuffer lines_;
    std::unique_ptr<FindDialog> find_;
    LineCharacter anchor_;
    LineCharacter selectionEnd_;
    bool holding_ = false;  ///< the window holds arriving lines while a selection is dragged
    int autoScrollDirection_ = 0;
    win32::Bitmap background_;
    std::string backgroundFile_;
    bool backgroundOn_ = false;
    bool transparent_ = false;
    win32::Bitmap captured_;  ///< the screen under the control when it turned transparent
};

}  // namespace richtext
