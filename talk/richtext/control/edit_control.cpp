/*
 * Drives an edit box whose text, caret and selection live in the model edit_. Key messages are
 * mapped to an EditCommand, with the lock taken into account, and runEditCommand applies it to the
 * model; menu choices share many of the same paths. User edits end in afterEdit, which updates the
 * caret and repaints. The model's modified flag decides whether text is added to the history when
 * it is recalled over or sent. Painting takes two steps: linePainted notes where the caret's line
 * lies, then paintOver draws the caret there.
 */
#include "richtext/control/edit_control.h"

#include <algorithm>
#include <utility>

#include "richtext/control/clipboard.h"
#include "richtext/control/edit_bar.h"
#include "richtext/control/edit_bar_dialogs.h"
#include "richtext/control/hyperlink_dialog.h"
#include "richtext/control/message_html.h"
#include "richtext/html/html_clipboard.h"
#include "richtext/html/html_import.h"
#include "richtext/markup/markup_scanner.h"

namespace richtext {
namespace {

constexpr UINT kCaretBlinkMs = 500;
constexpr int kCaretWidth = 2;
constexpr int kColourCharacter = 3;

bool keyDown(int key) {
    // The high bit says the key is down. The low bit is the toggle state and must not count.
    return (::GetKeyState(key) & 0x8000) != 0;
}

Modifiers currentModifiers() {
    return {keyDown(VK_CONTROL), keyDown(VK_SHIFT), keyDown(VK_MENU)};
}

std::string convertTabs(std::string_view text, const EditSettings& settings) {
    std::string out;
    for (const char c : text) {
        // With an amount of 4, a tab becomes four spaces; zero or less drops it. With conversion
        // off the tab is kept. Carriage returns are dropped either way, so a CR LF pair becomes a
        // single newline.
        if (c == '\t' && settings.convertTabs) {
            out.append(static_cast<std::size_t>(std::max(0, settings.convertTabsAmount)), ' ');
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

}  // namespace

EditControl::EditControl(ControlHost& host, PictureCache& pictures, PictureAnimator& animator)
    : RichControl(LineOrder::TopDown, host, pictures, animator), edit_(measurer_) {}

EditControl::~EditControl() {
    // Runs here while edit_ and the other members of this class still exist; they are gone by the
    // time a base destructor runs.
    cleanup();
}

void EditControl::created() {
    edit_.setLineHeight(lineHeight_);
    edit_.setBaseStyle(baseStyle());
    edit_.setUsableWidth(textWidth());
    edit_.clearText();
}

void EditControl::placed(bool widthChanged) {
    // A change of height alone leaves the wrapping as it is, so the scroll position can stay.
    if (widthChanged) {
        edit_.setUsableWidth(textWidth());
        edit_.lines().scrollTo(0);
        edit_.updateCaret();
    }
}

void EditControl::fontChanged() {
    edit_.setLineHeight(lineHeight_);
    // The usable width may be the same as before the font changed. Passing through 0 makes the
    // second call a real change of width rather than a repeat.
    edit_.setUsableWidth(0);
    edit_.setUsableWidth(textWidth());
}

// --- the edit bar ------------------------------------------------------------------------------

void EditControl::updateEditBar(const sdk::EditCapabilities& bar) {
    const EditBarChange change = readEditBar(edit_.capabilities(), bar);
    edit_.setCapabilities(change.capabilities);
    // The outer optional says whether the text changes at all. The value stored may itself be
    // empty, which stands for the default text.
    if (change.lockText) {
        lockText_ = *change.lockText;
        redraw();
    }
    // The box is repainted for the lock only when its state really changes; a record that repeats
    // it costs nothing here.
    if (change.locked && *change.locked != locked_) {
        locked_ = *change.locked;
        redraw();
    }
    for (const EditBarButton& button : editBarButtons(change.capabilities)) {
        host_.enableButton(button.name, button.enabled);
    }
}

void EditControl::chooseForegroundColor() {
    if (locked_ || !edit_.capabilities().textColour) {
        return;
    }
    if (const auto colour = chooseEditColour(hwnd(), ColourTarget::Text, textColour_)) {
        edit_.setForeColor(*colour);
        afterEdit();
    }
}

void EditControl::chooseBackgroundColor() {
    if (locked_ || !edit_.capabilities().backColour) {
        return;
    }
    // A ticked "Transparent" arrives as kTransparentColour and goes to the model like any other
    // colour, while a cancel changes nothing.
    if (const auto colour = chooseEditColour(hwnd(), ColourTarget::Back, textColour_)) {
        edit_.setBackColor(*colour);
        afterEdit();
    }
}

// Returns false only when the chooser gives no path. A locked box, or one that may take no
// pictures, returns true without opening it.
bool EditControl::insertPictureFromFile() {
    // Only an allowance of exactly 0 blocks the insertion; a negative one does not.
    if (locked_ || !edit_.capabilities().pictures || edit_.capabilities().pictureAllowance == 0) {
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

void EditControl::showHyperlinkDialog() {
    if (hwnd() == nullptr) {
        return;
    }
    // The namespace must be spelled out: inside the class the bare name finds this method, which
    // hides the free function.
    richtext::showHyperlinkDialog(
        hwnd(), instance(),
        [this](std::string_view address, std::string_view text) { host_.sendUrl(address, text); });
}

// --- painting and the mouse --------------------------------------------------------------------

std::optional<std::pair<LineCharacter, LineCharacter>> EditControl::selectionRange() const {
    if (!edit_.hasSelection()) {
        return std::nullopt;
    }
    // The model counts characters within paragraphs, but painting works on wrapped lines, so both
    // ends are converted.
    const LinePosition a = edit_.toLine(edit_.selectionStart());
    const LinePosition b = edit_.toLine(edit_.selectionFinish());
    return std::pair{LineCharacter{a.line, a.character}, LineCharacter{b.line, b.character}};
}

void EditControl::linePainted(int index, int top, int bottom) {
    // Only the caret's line is noted. If it is not painted in this pass, both edges keep the -1
    // that paintOver left.
    if (index == edit_.caretLine().line) {
        caretTop_ = top;
        caretBottom_ = bottom;
    }
}

void EditControl::paintOver(HDC dc, COLORREF textColour) {
    // Taking the edges and resetting them comes before the focus test, so a pass that draws no
    // caret clears them as well.
    const int top = std::exchange(caretTop_, -1);
    const int bottom = std::exchange(caretBottom_, -1);
    if (!focused_ || !caretShown_) {
        return;
    }
    // caretX leaves out the margin. A caret line painted from 20 to 36 gets a bar from 21 to 35,
    // one pixel in at each end.
    const int x = margin_ + edit_.caretX();
    // An empty box draws no line: the caret stands in the first.
    const RECT bar = top < 0 ? RECT{x, 1, x + kCaretWidth, lineHeight_ - 1}
                             : RECT{x, top + 1, x + kCaretWidth, bottom - 1};
    const win32::Brush caretBrush(::CreateSolidBrush(textColour));
    ::FillRect(dc, &bar, caretBrush.get());
}

void EditControl::startSelection(const LineCharacter& start) {
    // Both ends start at the same place, which sets the anchor that extendSelection keeps while
    // the mouse moves.
    const EditPosition at = edit_.fromLine({start.line, start.character});
    edit_.setSelection(at, at);
}

void EditControl::extendSelection(const LineCharacter& end) {
    // The anchor stays put and only the far end moves, so a drag can pass back over its starting
    // point.
    edit_.setSelection(edit_.anchor(), edit_.fromLine({end.line, end.character}));
    edit_.setCaret(edit_.fromLine({end.line, end.character}));
    redraw();
}

void EditControl::pressed(int x, int y, WPARAM keys) {
    ::SetFocus(hwnd());
    // Read before anything moves the caret, because a shift-click without a selection extends from
    // here.
    const EditPosition old = edit_.caret();
    const auto at = pointToCharacter(x, y);
    // A press that meets no character still takes the focus but leaves caret and selection alone.
    if (!at) {
        return;
    }
    const EditPosition position = edit_.fromLine({at->line, at->character});
    if ((keys & MK_SHIFT) != 0) {
        // With the caret at 3, a shift-click at 8 selects 3 to 8; another at 5 keeps the anchor
        // and selects 3 to 5.
        edit_.setSelection(edit_.hasSelection() ? edit_.anchor() : old, position);
        edit_.setCaret(position);
    } else if ((keys & MK_CONTROL) != 0) {
        edit_.selectWordAt(position);
    } else {
        edit_.clearSelection();
        edit_.setCaret(position);
    }
    selectionActive_ = false;
    redraw();
}

void EditControl::doubleClicked() {
    if (!locked_) {
        // The first press of the double click has already put the caret at the mouse, so no
        // coordinates are needed.
        edit_.selectWordAt(edit_.caret());
        redraw();
    }
}

void EditControl::showOwnMenu(POINT screen) {
    const ClipboardOffer offer{canPasteText(), canPasteHtml()};
    host_.showContextMenu(editMenu(edit_.capabilities(), edit_.hasSelection(), offer), screen.x, screen.y);
}

LRESULT EditControl::onMouseWheel(int delta) {
    // The box's text rarely needs scrolling: the wheel scrolls the conversation.
    host_.scrollDisplay(delta >= 0 ? 1 : -1);
    return 1;
}

// --- clipboard ---------------------------------------------------------------------------------

SelectionText EditControl::selectedText() const {
    SelectionText selection;
    if (!edit_.hasSelection()) {
        return selection;
    }
    const LinePosition a = edit_.toLine(edit_.selectionStart());
    const LinePosition b = edit_.toLine(edit_.selectionFinish());
    // Lines are copied whole. The start character belongs to the first and the end character to
    // the last, so a selection within one line uses both on the same string.
    for (int i = a.line; i <= b.line; ++i) {
        selection.lines.push_back(edit_.lines().getLine(i)->text);
    }
    selection.startCharacter = a.character;
    selection.endCharacter = b.character;
    return selection;
}

bool EditControl::canPasteText() {
    // These are the formats paste tries, so the menu's offer matches what paste looks for.
    return clipboardHasFormat(registeredFormat(kAolMailFormat)) || clipboardHasFormat(CF_TEXT) ||
           clipboardHasFormat(CF_OEMTEXT);
}

bool EditControl::canPasteHtml() {
    return clipboardHasFormat(registeredFormat(kHtmlFormat));
}

void EditControl::insertPlain(std::string_view text) {
    if (locked_) {
        return;
    }
    edit_.deleteSelection();
    // Tabs are converted first, then the text is escaped so that a '<' in it stays a character
    // instead of opening markup.
    edit_.insertText(escapeMarkup(convertTabs(text, host_.editSettings())));
    afterEdit();
}

void EditControl::sendTypingNotice() {
    // One notice goes out per message: sendText clears the flag, and the next typed character or
    // paste sends a new one.
    if (!typingNoticeSent_) {
        typingNoticeSent_ = true;
        host_.sendTypingNotice();
    }
}

bool EditControl::paste() {
    if (locked_) {
        return false;
    }
    sendTypingNotice();
    const UINT aolMail = registeredFormat(kAolMailFormat);
    if (clipboardHasFormat(aolMail)) {
        // If the block cannot be read, control falls through to the plain text formats below.
        if (const auto html = readClipboardFormat(hwnd(), aolMail)) {
            HtmlImportOptions options;
            const std::string markup = convertTabs(htmlToMarkup(*html, options), host_.editSettings());
            edit_.deleteSelection();
            // Taken after the old selection is gone and before the new text goes in, so it is the
            // style at the point of insertion.
            const EditStyle before = edit_.getStyleAt(edit_.caret());
            edit_.insertText(markup);
            // Appends the codes that lead from the style the pasted text ends in back to the
            // earlier one. Text ending in bold, pasted into plain text, thus does not make the
            // following typing bold.
            edit_.insertText(styleChange(edit_.getStyleAt(edit_.caret()), before));
            afterEdit();
            return true;
        }
    }
    auto text = readClipboardFormat(hwnd(), CF_TEXT);
    // An empty CF_TEXT counts as missing, so the OEM text gets its turn.
    if (!text || text->empty()) {
        text = readClipboardFormat(hwnd(), CF_OEMTEXT);
    }
    if (!text) {
        return false;
    }
    insertPlain(*text);
    return true;
}

void EditControl::afterEdit() {
    edit_.updateCaret();
    // Restarts the caret in its visible phase, so it does not vanish just as the user types.
    caretShown_ = true;
    redraw();
}

// --- keys --------------------------------------------------------------------------------------

LRESULT EditControl::onKeyDown(WPARAM key, LPARAM) {
    const EditCommand command =
        commandForKeyDown(static_cast<int>(key), currentModifiers(), host_.editSettings(), locked_);
    // Any other key ends the run of completions, so the next one starts from the word then at the
    // caret.
    if (command != EditCommand::Complete) {
        completion_.endCycle();
    }
    runEditCommand(command, 0);
    // Escape may have closed the window; other keys leave the control to its aliases.
    if (static_cast<int>(key) != VK_ESCAPE && host_.alive()) {
        // The mapping gives the unshifted character, or 0 for keys without one, such as the
        // arrows. The mask removes the high bit that marks a dead key.
        const char character =
            static_cast<char>(::MapVirtualKeyA(static_cast<UINT>(key), MAPVK_VK_TO_CHAR) & 0xFF);
        if (character != 0) {
            const Modifiers held = currentModifiers();
            host_.fireKeyboardAliases(character, held.alt, held.ctrl, held.shift,
                                      [this](std::string_view text) {
                                          // The lock is tested when the host delivers the text,
                                          // not when the key is pressed.
                                          if (locked_) {
                                              return;
                                          }
                                          // Inserted without escaping, unlike pasted plain text,
                                          // so markup in an alias takes effect.
                                          edit_.insertText(std::string(text));
                                          edit_.setModified(true);
                                          afterEdit();
                                      });
        }
    }
    return 0;
}

LRESULT EditControl::onChar(WPARAM character, LPARAM) {
    runEditCommand(
        commandForChar(static_cast<int>(character), currentModifiers(), host_.editSettings(), locked_),
        static_cast<int>(character));
    return 0;
}

LRESULT EditControl::onGetDlgCode() {
    // Without these flags a dialog manager would keep Tab, Enter and the arrows for moving between
    // controls.
    return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
}

LRESULT EditControl::onSysKeyDown(WPARAM key, LPARAM) {
    const EditCommand command = commandForSysKeyDown(static_cast<int>(key), host_.editSettings(), locked_);
    runEditCommand(command, 0);
    // 1 reports the key as handled. F10 is included even without a command, because the system's
    // default handling would activate the window's menu.
    return command != EditCommand::None || static_cast<int>(key) == kKeyF10 ? 1 : 0;
}

LRESULT EditControl::onSysChar(WPARAM character, LPARAM) {
    const EditCommand command = commandForSysChar(static_cast<int>(character), host_.editSettings(), locked_);
    runEditCommand(command, 0);
    return command != EditCommand::None ? 1 : 0;
}

void EditControl::moveCaret(EditCommand command, bool shift) {
    const EditPosition old = edit_.caret();
    // Fixed before the caret moves. Without a selection the old caret becomes the anchor, so a
    // first Shift+Right selects from where the caret stood.
    const EditPosition anchor = edit_.hasSelection() ? edit_.anchor() : old;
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

std::string EditControl::historyText() const {
    std::string text = edit_.markup();
    // The history stores newlines where the markup has tabs: "a", tab, "b" is kept as "a",
    // newline, "b".
    std::replace(text.begin(), text.end(), '\t', '\n');
    return text;
}

void EditControl::recallHistory(bool older) {
    // The history is optional. Without one recall does nothing, and sendText skips its history
    // step.
    if (history_ == nullptr) {
        return;
    }
    edit_.clearSelection();
    // Edited text is added to the history before the box is emptied, so that stepping away does
    // not lose it.
    if (edit_.modified()) {
        const std::string text = historyText();
        history_->add(text);
        if (older && !text.empty()) {
            history_->older();  // past the line just pushed aside (an empty one is not kept)
        }
    }
    older ? history_->older() : history_->newer();
    edit_.clearText();
    // When the history has no current line, the box simply stays empty.
    if (const auto line = history_->current()) {
        edit_.insertText(*line);
    }
    afterEdit();
    // Cleared last, since the recalled line is no edit. If it stays untouched, the next recall
    // does not add it again and sendText only moves it to the end.
    edit_.setModified(false);
}

void EditControl::completeNick() {
    const EditPosition caret = edit_.caret();
    const std::string& paragraph = edit_.paragraphs()[static_cast<std::size_t>(caret.paragraph)];
    // With no boundary before the caret, the word starts at the beginning of the paragraph.
    const std::size_t start = edit_.wordStartBefore(caret, true).value_or(0);
    // The search runs from the start of the word rather than from the caret, so the part after the
    // caret is replaced too. With no boundary found, the word reaches to the end of the
    // paragraph's content.
    const std::size_t end =
        edit_.nextWordPos({caret.paragraph, start}, true).value_or(edit_.lineContentEnd(caret.paragraph));
    const std::string_view word = std::string_view(paragraph).substr(start, end - start);
    // Formatting codes inside the word are stripped, as they would keep it from matching. This
    // must come before deleteRange, because word is only a view of the paragraph.
    const auto chosen = completion_.complete(stripMarkup(word));
    if (!chosen) {
        return;
    }
    edit_.deleteRange({caret.paragraph, start}, {caret.paragraph, end});
    edit_.setCaret({caret.paragraph, start});
    edit_.insertText(escapeMarkup(*chosen));
    afterEdit();
}

int EditControl::sizeAtCaret() const {
    const int size = edit_.getStyleAt(edit_.caret()).size;
    // Size 0 means the style names no size, so the control's own stands in and the steps to
    // smaller or larger have a number to start from.
    return size != 0 ? size : fontSize_;
}

void EditControl::runEditCommand(EditCommand command, int character) {
    const bool shift = keyDown(VK_SHIFT);
    // A case that breaks reaches the end of the method, where the text is marked modified and
    // repainted. A case that returns either leaves the text alone or calls a method with its own
    // ending.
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
            // The copy reads the selection, so it must come before the deletion.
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
            edit_.setFontSize(smallerFontSize(sizeAtCaret()));
            break;
        case EditCommand::Larger:
            edit_.setFontSize(largerFontSize(sizeAtCaret()));
            break;
        case EditCommand::InsertPicture:
            onMenuCommand(kCommandInsertPicture);
            return;
        case EditCommand::InsertCharacter: {
            sendTypingNotice();
            edit_.deleteSelection();
            const char c = static_cast<char>(character);
            // A lone '<' would open a markup code, so a typed one is doubled: typing "a<b" stores
            // "a<<b".
            edit_.insertText(c == '<' ? std::string("<<") : std::string(1, c));
            break;
        }
    }
    edit_.setModified(true);
    afterEdit();
}

void EditControl::sendText() {
    if (locked_) {
        return;
    }
    FontPreamble preamble = host_.sentFont();
    // The font comes from the host, but the size sent is the one this box uses.
    preamble.size = fontSize_;
    const auto line = submittedLine(edit_.paragraphs(), preamble, host_.mediumId());
    // With nothing to submit, the box, its history and its style stay untouched.
    if (!line) {
        return;
    }
    // Read now, because clearText below removes the text that carries the style.
    const EditStyle style = edit_.getStyleAt(edit_.caret());
    if (history_ != nullptr) {
        // Edited text is added as a new entry. A recalled line sent unchanged is moved to the end
        // instead, which avoids a duplicate.
        if (edit_.modified()) {
            history_->add(historyText());
        } else {
            history_->moveCurrentToEnd();
        }
    }
    completion_.endCycle();
    edit_.clearText();
    // The next message is typed in the style the last one ended in; that alone is no edit, which a
    // recall would push into the history.
    EditStyle reopened = style;
    // The default size is turned back into 0, the mark for no size of its own, so the fresh box
    // does not reopen with a needless size code.
    if (reopened.size == fontSize_) {
        reopened.size = 0;
    }
    edit_.insertText(reopenCodes(reopened));
    edit_.setModified(false);
    typingNoticeSent_ = false;
    afterEdit();
    // The host is called last: the box is already empty and ready for the next message, whatever
    // the host does in response, and the line is held in a local.
    host_.submitEditLine(*line);
}

// --- timers, focus, menus ----------------------------------------------------------------------

LRESULT EditControl::onTimer(UINT_PTR timer) {
    if (timer != kCaretTimer) {
        return RichControl::onTimer(timer);
    }
    caretShown_ = !caretShown_;
    // Without the focus no caret is drawn, so a repaint would change nothing.
    if (focused_) {
        redraw();
    }
    return 0;
}

// The caret blinks only in the box that has the focus; no other box keeps a timer for it.
LRESULT EditControl::onSetFocus() {
    // The caret shows at once on focus instead of waiting for the first tick.
    caretShown_ = true;
    ::SetTimer(hwnd(), kCaretTimer, kCaretBlinkMs, nullptr);
    return RichControl::onSetFocus();
}

LRESULT EditControl::onKillFocus() {
    ::KillTimer(hwnd(), kCaretTimer);
    return RichControl::onKillFocus();
}

void EditControl::runMenuCommand(int commandId) {
    switch (commandId) {
        case kCommandBold:
            // Going through runEditCommand gives a menu choice the same modified mark and repaint
            // as the key.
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
                // The block may yield no markup, in which case the box stays as it is. Otherwise
                // the result goes in unescaped, so its formatting survives.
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
            // Sets the control's own size at the caret, the same value sizeAtCaret falls back on.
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

}  // namespace richtext
