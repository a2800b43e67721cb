#pragma once
/// The edit box of a message window: the text the user types, with its styles, pictures and
/// caret, the keys and menu commands that edit it, the input history and nick completion, the
/// edit bar the medium enables, and sending the finished message to the window.

#include <optional>
#include <string>
#include <string_view>

#include "richtext/control/rich_control.h"
#include "richtext/edit/edit_keys.h"
#include "richtext/edit/edit_text.h"
#include "richtext/edit/input_history.h"
#include "richtext/edit/nick_completion.h"
#include "sdk/window_records.h"

namespace richtext {

class EditControl : public RichControl {
public:
    EditControl(ControlHost& host, PictureCache& pictures, PictureAnimator& animator);
    ~EditControl() override;

    LineBuffer& lines() override { return edit_.lines(); }
    const LineBuffer& lines() const override { return edit_.lines(); }
    EditText& text() { return edit_; }
    NickCompletion& completion() { return completion_; }
    void setInputHistory(InputHistory* history) { history_ = history; }

    /// Hands the finished message to the window and opens the next one in the style this one ended in.
    void sendText();
    /// The clipboard's mail HTML, or else its text; false when nothing was pasted.
    bool paste();
    /// A drop or a plain-text paste: "<" doubled, tabs converted.
    void insertPlain(std::string_view text);
    /// What the edit menu's paste entries are enabled by.
    static bool canPasteText();
    static bool canPasteHtml();

    // The edit bar.
    /// Takes what the medium lets the edit box format, and its lock, and enables the bar's buttons.
    void updateEditBar(const sdk::EditCapabilities& capabilities);
    void chooseForegroundColor();
    void chooseBackgroundColor();
    /// F10 and the menu: false when the user cancelled; true when a picture was inserted or none
    /// may be.
    bool insertPictureFromFile();
    /// The edit bar's link button: the modal Send Hyperlink dialog.
    void showHyperlinkDialog();

protected:
    SelectionText selectedText() const override;
    std::optional<std::pair<LineCharacter, LineCharacter>> selectionRange() const override;
    void created() override;
    void placed(bool widthChanged) override;
    void fontChanged() override;
    void runMenuCommand(int commandId) override;
    void startSelection(const LineCharacter& start) override;
    void extendSelection(const LineCharacter& end) override;
    void pressed(int x, int y, WPARAM keys) override;
    void doubleClicked() override;
    void showOwnMenu(POINT screen) override;
    LPCSTR textCursor() const override { return IDC_IBEAM; }
    bool acceptsDrop() const override { return !locked_; }
    void dropText(const std::string& text) override { insertPlain(text); }
    void linePainted(int index, int top, int bottom) override;
    void paintOver(HDC dc, COLORREF textColour) override;

    LRESULT onKeyDown(WPARAM key, LPARAM flags) override;
    LRESULT onSysKeyDown(WPARAM key, LPARAM flags) override;
    LRESULT onSysChar(WPARAM character, LPARAM flags) override;
    LRESULT onChar(WPARAM character, LPARAM flags) override;
    /// The edit box takes every key itself: Enter sends, Tab completes, arrows move the caret.
    LRESULT onGetDlgCode() override;
    LRESULT onTimer(UINT_PTR timer) override;
    LRESULT onSetFocus() override;
    LRESULT onKillFocus() override;
    LRESULT onMouseWheel(int delta) override;

private:
    void runEditCommand(EditCommand command, int character);
    void moveCaret(EditCommand command, bool shift);
    void recallHistory(bool older);
    /// The box's markup as the history keeps it, a paragraph end as a line feed.
    std::string historyText() const;
    void completeNick();
    /// Once per message, at the first key or paste: the medium hears that the user types.
    void sendTypingNotice();
    void afterEdit();
    /// The size the style at the caret has, or the box's own.
    int sizeAtCaret() const;

    EditText edit_;
    NickCompletion completion_;
    InputHistory* history_ = nullptr;
    bool caretShown_ = true;
    bool typingNoticeSent_ = false;
    int caretTop_ = -1;  ///< where the caret's line was drawn by the paint in progress
    int caretBottom_ = -1;
};

}  // namespace richtext
