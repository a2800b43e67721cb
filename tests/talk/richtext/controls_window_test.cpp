// Drives a display and an edit box in a real top-level window under a display server, through a
// stand-in for the message window, with real window messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "richtext/control/clipboard.h"
#include "richtext/control/display_control.h"
#include "richtext/control/edit_control.h"
#include "richtext/control/emoticon_picker.h"
#include "richtext/control/hyperlink_dialog.h"
#include "richtext/control/link_scheme.h"
#include "richtext/layout/markup_wrap.h"
#include "richtext/markup/markup_parameters.h"
#include "richtext/markup/markup_plain.h"
#include "richtext/markup/percent_encoding.h"

// After the window headers that the control's header brings.
#include <colordlg.h>
#include <commctrl.h>

namespace richtext {
namespace {

/// This test's own top-level window of that title: another program in the same display may show
/// one of the same title.
HWND ownWindow(const char* title) {
    // Each search resumes behind the window just rejected. Starting from null again would return
    // the same foreign window for ever.
    for (HWND window = ::FindWindowExA(nullptr, nullptr, nullptr, title); window != nullptr;
         window = ::FindWindowExA(nullptr, window, nullptr, title)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == ::GetCurrentProcessId()) {
            return window;
        }
    }
    return nullptr;
}

// Sizes in pixels. The fixture puts the display at y 10 to 310 and the edit box at y 320 to 380,
// so the two never overlap.
constexpr int kWidth = 640;
constexpr int kDisplayHeight = 300;
constexpr int kEditHeight = 60;

/// The message window as the controls see it: it keeps the formatted messages and re-wraps them.
class FakeWindow : public ControlHost {
public:
    const FontSettings& fontSettings() const override { return font; }
    const EditSettings& editSettings() const override { return edit; }
    bool doubleClickLinks() const override { return false; }
    bool linksInNewBrowser() const override { return false; }
    bool stretchImages() const override { return true; }
    int mediumId() const override { return 0; }
    void setHidden(bool on) override { hidden = on; }
    void redrawHistory(bool) override {
        // The scroll offset is read before the lines are cleared and restored once they are
        // rebuilt, so that a change of width does not throw a scrolled view back to the bottom.
        const int offset = display->lines().firstLineOffset();
        display->lines().clearLines();
        // appendLine adds at the top, so the rebuild runs backwards: newest message first, and
        // within a message its last wrapped line first. Two messages of two lines each go in as
        // 1b, 1a, 0b, 0a, which leaves 1b at index 0.
        for (std::size_t i = messages.size(); i-- > 0;) {
            std::vector<WrappedLine> wrapped = wrap(messages[i]);
            for (auto line = wrapped.rbegin(); line != wrapped.rend(); ++line) {
                display->lines().appendLine({std::move(line->markup), line->height, 0, static_cast<int>(i)});
            }
        }
        display->lines().restoreScrollAnchor(offset);
    }
    void bringToFront() override {}
    void layout() override {}
    void close() override { closed = true; }
    void showEmoticonPicker() override {}
    void showFind() override { display->showFindDialog(nullptr); }
    void onMenuCommand(int) override {}
    void submitEditLine(const SubmittedLine& line) override { sent.push_back(line); }
    // Positive steps go up to older lines and negative ones down. The display is redrawn once
    // after the last step, not after each.
    void scrollDisplay(int steps) override {
        for (int i = 0; i < std::abs(steps); ++i) {
            steps > 0 ? display->lines().scrollUpStep() : display->lines().scrollDownStep();
        }
        display->redraw();
    }
    void scrollDisplayPages(int pages) override { display->scrollPages(pages); }
    FontPreamble sentFont() const override { return preamble; }
    void showContextMenu(const ContextMenu& items, int, int) override { menu = items; }
    void sendToEngine(std::string_view text) override { engine.emplace_back(text); }
    void activateZone(std::string_view, std::string_view) override {}
    void sendTypingNotice() override { ++typingNotices; }
    bool alive() const override { return true; }
    std::string mediumName() const override { return "IRC"; }
    std::span<const EmoticonDef> emoticons() const override { return emoticonList; }
    // Of the skin pictures just "strip" has a file name here, and that name is empty unless a test
    // sets it, so skin emoticons have a size but no image to draw.
    std::string skinPictureFile(std::string_view name) const override {
        return name == "strip" ? stripFile : std::string();
    }
    void enableButton(std::string_view button, bool enabled) override {
        buttons.emplace_back(std::string(button) + (enabled ? "=1" : "=0"));
    }

    /// A message arrives as the message window hands it on: its text breakable after every blank,
    /// as the text pipeline leaves it, wrapped to the display's width and added at the bottom.
    void post(std::string markup) {
        // The message is stored before it is wrapped, because its lines carry its index in
        // `messages`, and a later rebuild makes the lines anew from there. Here the lines go in
        // first to last, since addLine puts each one at the bottom.
        messages.push_back(std::move(markup));
        for (WrappedLine& line : wrap(messages.back())) {
            display->lines().addLine(
                {std::move(line.markup), line.height, 0, static_cast<int>(messages.size() - 1)});
        }
        display->redraw();
    }

    std::vector<WrappedLine> wrap(std::string_view markup) {
        // The wrapper breaks at marks, not at blanks. "a b" becomes break, a, blank, break, b,
        // paragraph end, so the blank stays at the end of the upper line when the text is split
        // there.
        std::string input(1, kSoftBreak);
        for (const char c : markup) {
            input += c;
            if (c == ' ') {
                input += kSoftBreak;
            }
        }
        input += kParagraphEnd;
        std::vector<ChunkMeasure> layouts;
        return wrapMarkupLine({input, "<i     <n", display->textWidth(), font.style}, display->measurer(),
                              layouts);
    }

    FontSettings font;
    FontPreamble preamble;
    EditSettings edit;
    // Set by the fixture before the display's window is created. The display is built with a
    // reference to this host, so the host cannot get the pointer in its constructor. The redraw,
    // scroll and post functions use it without a check.
    DisplayControl* display = nullptr;
    std::vector<std::string> messages;
    std::vector<SubmittedLine> sent;
    std::vector<std::string> engine;
    ContextMenu menu;
    std::vector<EmoticonDef> emoticonList;
    std::string stripFile;
    std::vector<std::string> buttons;
    int typingNotices = 0;
    bool hidden = false;
    bool closed = false;
};

/// The windows whose context menu the frame was asked for.
std::vector<HWND> contextMenus;

// Default handling of a right click sends WM_CONTEXTMENU from a control up to its parent, with the
// clicked window in wParam. Recording it here lets a test tell a menu that the control showed
// itself from one that it left to its window.
LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CONTEXTMENU) {
        contextMenus.push_back(reinterpret_cast<HWND>(wParam));
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// Handles what is queued now and returns without waiting. Anything that depends on time, such as a
// tooltip's delay, needs repeated calls.
void pump() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

// Packs client coordinates as mouse messages carry them. The casts keep the low 16 bits, so a
// negative value survives when it is read back signed: -300 is stored as 0xFED4.
LPARAM point(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// Replaces the whole keyboard table of this thread, so keys not in the list become released. The
// high bit, 0x80, marks a key as down. A WM_KEYDOWN that is sent directly does not change this
// table, so a held Ctrl must be set here.
void setKeys(std::initializer_list<int> down) {
    BYTE state[256]{};
    for (const int key : down) {
        state[key] = 0x80;
    }
    ::SetKeyboardState(state);
}

// Gives each test a new frame with a display above an edit box, both connected to one FakeWindow.
// Tests send messages to the controls and then look at the line buffer, the edit text and what the
// host recorded.
class ControlsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The class outlives the first test's frame, so registering it again in later tests fails.
        // The result is not checked, because the window is created by the class name, which exists
        // either way.
        WNDCLASSA frameClass{};
        frameClass.lpfnWndProc = frameProc;
        frameClass.hInstance = ::GetModuleHandleA(nullptr);
        frameClass.lpszClassName = "velloran test frame";
        frameClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH));
        ::RegisterClassA(&frameClass);
        frame = ::CreateWindowExA(
            0, frameClass.lpszClassName, "Velloran controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
            kWidth + 40, kDisplayHeight + kEditHeight + 80, nullptr, nullptr, frameClass.hInstance, nullptr);
        // A failed assertion in SetUp makes the framework skip the test body, but TearDown still
        // runs.
        ASSERT_NE(frame, nullptr);
        host.display = &display;
        ASSERT_TRUE(
            display.createWindow(frame, frameClass.hInstance, {10, 10, 10 + kWidth, 10 + kDisplayHeight}));
        ASSERT_TRUE(
            edit.createWindow(frame, frameClass.hInstance,
                              {10, 20 + kDisplayHeight, 10 + kWidth, 20 + kDisplayHeight + kEditHeight}));
        edit.setTooltipText("Type your message here");
        // The edit box gets a pointer to the history, which is the fixture's own member. It is
        // declared before the edit box and so is destroyed after it.
        edit.setInputHistory(&history);
        pump();
    }
    void TearDown() override {
        // The controls are cleaned up while their windows still exist; destroying the frame first
        // would take the child windows with it. The last pump clears messages left in the thread's
        // queue, which the next test shares.
        edit.cleanup();
        display.cleanup();
        ::DestroyWindow(frame);
        pump();
    }

    // Four messages that several tests rely on. Just one of them holds a link, long enough to wrap
    // once; Eve's is the newest and ends in "is text". In this markup `<<` stands for a single
    // `<`, and percent encoding keeps the address from being read as markup.
    void postTheIssueLines() {
        const std::string url =
            "http://www.example.com/a/rather/long/path/that/goes/on/and/on/until/it/no/longer/fits/on/one/"
            "line/of/the/"
            "display?query=1&b=2";
        const std::string link = linkCode({.kind = "web",
                                           .tooltip = percentEncode(url),
                                           .spare = 1,
                                           .hand = 1,
                                           .value = percentEncode(url)});
        host.post(
            "<lbBob\x01<<Bob><\\l plain then <hbold<\\h and <fc998000000<fc000000255red<fc999000000 text");
        host.post("<lbJoe\x01<<Joe><\\l see <fc998000000<fc000000255<u" + link + url +
                  "<\\l<fc999000000<\\u for the details");
        // 300 letters without a blank offer no break mark inside the word, so the wrapper has to
        // split the word itself.
        host.post("<lbAnn\x01<<Ann><\\l " + std::string(300, 'w') + " end");
        host.post("<lbEve\x01<<Eve><\\l a << b && c, <<hr> is text");
    }

    // UpdateWindow delivers a pending WM_PAINT at once. The hot zones are filled by painting, so a
    // test paints before it looks for a link or a nick.
    void paint() {
        ::UpdateWindow(display.hwnd());
        ::UpdateWindow(edit.hwnd());
        pump();
    }

    /// Paints and, with VELLORAN_HOLD set (milliseconds), keeps the window up for a screenshot.
    void shot() {
        paint();
        // Without the variable this returns right after painting, so an ordinary run does not
        // wait. While the window is held, the pump keeps it repainting and answering.
        if (const char* hold = std::getenv("VELLORAN_HOLD")) {
            const DWORD until = ::GetTickCount() + static_cast<DWORD>(std::atoi(hold));
            while (::GetTickCount() < until) {
                pump();
                ::Sleep(20);
            }
        }
    }

    // The edit text without its markup, so that a test can compare what was typed whatever styles
    // are set.
    std::string editPlain() { return editPlainText(edit.text().paragraphs()); }

    // Sends each character straight to the edit box, past the queue, so it has been handled when
    // the call returns. The cast keeps characters above 127 from becoming negative. In these
    // strings "\r" is Enter and "\n" is what Ctrl+Enter produces.
    void type(std::string_view text) {
        for (const char c : text) {
            ::SendMessageA(edit.hwnd(), WM_CHAR, static_cast<unsigned char>(c), 0);
        }
    }
    // Presses a key while the given modifiers are held and then releases them all, so that Ctrl
    // does not leak into the characters typed next.
    void key(int virtualKey, std::initializer_list<int> held = {}) {
        setKeys(held);
        ::SendMessageA(edit.hwnd(), WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 0);
        setKeys({});
    }

    // The order of these members matters. The two controls hold references to the host, the
    // picture cache and the animator, and the animator holds one to its animation host, so each is
    // declared after what it refers to and destroyed before it.
    HWND frame = nullptr;
    FakeWindow host;
    PictureCache pictures;
    WindowAnimationHost animationHost;
    PictureAnimator animator{animationHost};
    InputHistory history;
    DisplayControl display{host, pictures, animator};
    EditControl edit{host, pictures, animator};
};

TEST_F(ControlsWindow, WrapsALongWordAndLinkAndKeepsTheBottomLineOnResize) {
    postTheIssueLines();
    paint();
    const LineBuffer& lines = display.lines();
    ASSERT_GT(lines.getLineCount(), 5);
    // Both halves of the wrapped link are zones that open the whole address.
    int webZones = 0;
    for (const HotZone& zone : display.zones().zones()) {
        if (zone.kind == "web") {
            ++webZones;
            EXPECT_NE(percentDecode(zone.value).find("&b=2"), std::string::npos);
        }
    }
    EXPECT_EQ(webZones, 2);
    // Every line fits the width.
    for (int i = 0; i < lines.getLineCount(); ++i) {
        // A rough limit in characters: the word of 300 letters would break it if it were left on
        // one line.
        EXPECT_LE(markupToPlain(lines.getLine(i)->text).size(), 200u);
    }
    const std::string bottom = stripMarkup(lines.getLine(0)->text);
    display.setLocation({10, 10, 10 + kWidth / 2, 10 + kDisplayHeight});
    paint();
    EXPECT_GT(display.lines().getLineCount(), lines.getLineCount() - 1);
    EXPECT_EQ(display.lines().firstLine(), 0);
    EXPECT_NE(stripMarkup(display.lines().getLine(0)->text).find("is text"), std::string::npos) << bottom;
    display.setLocation({10, 10, 10 + kWidth, 10 + kDisplayHeight});
    paint();
}

// One wheel notch up takes the view off the bottom. Ten new messages then go in below it, so the
// line in view gets a higher index while its text must stay the same.
TEST_F(ControlsWindow, ScrolledUpTheViewStaysWhenMessagesArriveAndTheWheelScrollsTheDisplay) {
    for (int i = 0; i < 40; ++i) {
        host.post("line " + std::to_string(i));
    }
    paint();
    ::SendMessageA(display.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), point(50, 50));
    const int first = display.lines().firstLine();
    EXPECT_GT(first, 0);
    // The text is copied, not the index: with ten one-line messages added, the line at index 3
    // would move to 13.
    const std::string shown = display.lines().getLine(first)->text;
    for (int i = 0; i < 10; ++i) {
        host.post("new " + std::to_string(i));
    }
    EXPECT_EQ(display.lines().getLine(display.lines().firstLine())->text, shown);
}

// Presses near the start of the upper message and drags to the right end of the lower one. During
// the drag the selection is active and the host is told of it through setHidden; the release ends
// both and fills the clipboard.
TEST_F(ControlsWindow, DraggingCopiesAtReleaseWithCrLfFreeJoinAndNoHighlight) {
    host.post("first message with <<angle");
    host.post("second message");
    paint();
    const int bottom = kDisplayHeight - 4;
    const int lineHeight = display.lines().getLine(0)->height;
    ::SendMessageA(display.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, point(12, bottom - lineHeight));
    ::SendMessageA(display.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, point(300, bottom - lineHeight / 2));
    ::SendMessageA(display.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, point(kWidth - 5, bottom));
    EXPECT_TRUE(display.selectionActive());
    EXPECT_TRUE(host.hidden);
    ::SendMessageA(display.hwnd(), WM_LBUTTONUP, 0, point(kWidth - 5, bottom));
    EXPECT_FALSE(display.selectionActive());
    EXPECT_FALSE(host.hidden);
    const auto text = readClipboardFormat(display.hwnd(), CF_TEXT);
    ASSERT_TRUE(text.has_value());
    // The message was written with `<<`, its markup form. The copied text must have the single `<`
    // that the reader sees.
    EXPECT_NE(text->find("<angle"), std::string::npos) << *text;
    EXPECT_EQ(text->find("<<"), std::string::npos) << *text;
    EXPECT_NE(text->find("second message"), std::string::npos) << *text;
}

TEST_F(ControlsWindow, TheSelectionFollowsTheMouseOnlyWhileTheButtonIsDown) {
    host.post("some text to select");
    paint();
    // A bare move with the button up never selects, even after a keyboard selection elsewhere.
    ::SendMessageA(display.hwnd(), WM_MOUSEMOVE, 0, point(100, kDisplayHeight - 5));
    ::SendMessageA(display.hwnd(), WM_MOUSEMOVE, 0, point(10, kDisplayHeight - 5));
    // The button was never pressed, so the moves must leave no selection, whatever distance they
    // cover.
    EXPECT_FALSE(display.selectionActive());
    // Far above the control, the signed coordinate selects from the oldest line.
    ::SendMessageA(display.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, point(100, kDisplayHeight - 5));
    ::SendMessageA(display.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, point(100, -300));  // the drag starts
    ::SendMessageA(display.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, point(100, -600));
    ::SendMessageA(display.hwnd(), WM_LBUTTONUP, 0, point(100, -600));
    const auto text = readClipboardFormat(display.hwnd(), CF_TEXT);
    ASSERT_TRUE(text.has_value());
    EXPECT_FALSE(text->empty());
    // How many letters lie left of x 100 depends on the font, so any beginning of the message is
    // accepted. Text from elsewhere, or more than the message holds, does not compare equal.
    EXPECT_EQ(*text, std::string("some text to select").substr(0, text->size()));
}

TEST_F(ControlsWindow, ALinkShowsTheLinkMenuTheTextTheWindowsAndANickClickQueries) {
    postTheIssueLines();
    paint();
    const HotZone* web = nullptr;
    for (const HotZone& zone : display.zones().zones()) {
        // A wrapped link has several zones, and this keeps the first one found.
        if (zone.kind == "web" && web == nullptr) {
            web = &zone;
        }
    }
    ASSERT_NE(web, nullptr);
    // The list is shared by all tests in this program, so entries from an earlier one are dropped
    // first.
    contextMenus.clear();
    ::SendMessageA(display.hwnd(), WM_RBUTTONUP, 0, point(web->left + 2, web->top + 2));
    EXPECT_TRUE(contextMenus.empty());
    // Off the links the conversation text leaves the menu to its window.
    ::SendMessageA(display.hwnd(), WM_RBUTTONUP, 0, point(kWidth - 5, 5));
    // The click on the link added nothing, so the one entry comes from the click on empty space.
    // The items checked next were handed to the host by the click on the link.
    EXPECT_EQ(contextMenus, std::vector<HWND>{display.hwnd()});
    ASSERT_EQ(host.menu.size(), 4u);
    EXPECT_EQ(host.menu[0].text, "Open in Browser");
    EXPECT_EQ(host.menu[1].text, "Open in a New Browser");
    EXPECT_EQ(host.menu[2].text, "Copy Link Location");
    EXPECT_EQ(host.menu[3].kind, MenuItemKind::Separator);
    // The loop stops after the first nick zone, so one query is sent. Pressing and releasing at
    // the same point is a click and not a drag.
    for (const HotZone& zone : display.zones().zones()) {
        if (zone.kind == "nick") {
            ::SendMessageA(display.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, point(zone.left + 1, zone.top + 1));
            ::SendMessageA(display.hwnd(), WM_LBUTTONUP, 0, point(zone.left + 1, zone.top + 1));
            break;
        }
    }
    ASSERT_EQ(host.engine.size(), 1u);
    EXPECT_EQ(host.engine[0], "/query Eve");  // the newest line is painted first
}

// Ctrl+B switches bold on for the "x" alone. Sending empties the box but keeps the style at the
// caret, so the next message begins in bold.
TEST_F(ControlsWindow, TypingBoldAndSendingKeepsTheBoxBold) {
    ::SetFocus(edit.hwnd());
    type("a < b & c");
    key('B', {VK_CONTROL});
    type("x");
    EXPECT_EQ(editPlain(), "a < b & cx");
    type("\r");
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_EQ(host.sent[0].plainText, "a < b & cx");
    EXPECT_TRUE(edit.text().getStyleAt(edit.text().caret()).bold);
    // Ctrl+F4 sends nothing; Ctrl+Up recalls the line.
    type("draft");
    key(VK_F4, {VK_CONTROL});
    EXPECT_EQ(host.sent.size(), 1u);
    // Cleared first, so that the text compared afterwards can come from the recall alone.
    edit.text().clearText();
    key(VK_UP, {VK_CONTROL});
    EXPECT_EQ(editPlain(), "a < b & cx");
    // Straight after a send, the first recall shows the line just sent.
    edit.text().clearText();
    type("two\r");
    key(VK_UP, {VK_CONTROL});
    EXPECT_EQ(editPlain(), "two");
}

/// Picks pure red in the colour chooser as soon as it is up, and presses OK.
struct ColourDriver {
    // Static, because a timer callback gets no pointer through which to reach an object. The flag
    // must be reset before each chooser, or the driver ignores the second one.
    static inline bool answered = false;
    static inline DWORD showUntil = 0;  ///< with VELLORAN_HOLD, the chooser stays up for a look first
    // The chooser is modal, so the test is blocked while it is up, and the chooser's own message
    // loop delivers these ticks. OK is posted, not sent, so that the tick returns before the
    // dialog closes. `answered` then stops further ticks from pressing OK again.
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        const HWND dialog = ownWindow("Color");
        if (dialog == nullptr || answered || ::GetTickCount() < showUntil) {
            return;
        }
        ::SetDlgItemTextA(dialog, COLOR_RED, "255");
        ::SetDlgItemTextA(dialog, COLOR_GREEN, "0");
        ::SetDlgItemTextA(dialog, COLOR_BLUE, "0");
        ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        answered = true;
    }
};

TEST_F(ControlsWindow, BoldThenAColourFromTheChooserStyleWhatIsTypedNext) {
    // Run twice below: the first time bold goes on, the second time the same keys turn it off. The
    // ASSERT inside returns from this lambda and not from the test.
    const auto boldThenRed = [&] {
        ::SetFocus(edit.hwnd());
        key('B', {VK_CONTROL});
        ColourDriver::answered = false;
        if (const char* hold = std::getenv("VELLORAN_HOLD")) {
            ColourDriver::showUntil = ::GetTickCount() + static_cast<DWORD>(std::atoi(hold));
        }
        // A timer without a window is served by whichever message loop runs in this thread. It
        // must be set before the menu command, which does not return until the chooser is closed.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ColourDriver::tick);
        edit.onMenuCommand(kCommandForeground);
        ::KillTimer(nullptr, timer);
        ASSERT_TRUE(ColourDriver::answered);
        // The message window gives the box the keyboard back once the button's command is done.
        ::SetFocus(edit.hwnd());
        pump();
        type("a<b");
    };
    boldThenRed();
    // Pure red is written as 255000000, three digits for each colour part. The typed `<` is
    // doubled in the markup, and in the sent HTML it becomes `&lt;`.
    EXPECT_EQ(edit.text().markup(), "<h<fc255000000a<<b<\\h");
    type("\r");
    ASSERT_EQ(host.sent.size(), 1u);
    EXPECT_NE(host.sent[0].html.find("<b><font color=\"#ff0000\">a&lt;b</b>"), std::string::npos)
        << host.sent[0].html;
    // The emptied box is still bold and red, so the same keys now switch bold off: no empty bold
    // span may reach the writers, which would put a bold on and off on the wire before the text.
    boldThenRed();
    EXPECT_EQ(edit.text().markup(), "<fc255000000a<<b");
    type("\r");
    ASSERT_EQ(host.sent.size(), 2u);
    EXPECT_EQ(host.sent[1].html.find("<b>"), std::string::npos) << host.sent[1].html;
}

TEST_F(ControlsWindow, CtrlEnterBreaksTheLineAndTabCompletesNicksInOrder) {
    type("one");
    type("\n");
    type("two");
    EXPECT_EQ(editPlain(), "one\ntwo");
    edit.text().clearText();
    // "jo" matches Joe and john in either case, but not Bob. The first Tab offers john, added
    // after Joe, the second Joe, and the third comes round to john again.
    for (const char* nick : {"Joe", "john", "Bob"}) {
        edit.completion().addWord(nick);
    }
    type("jo");
    key(VK_TAB);
    EXPECT_EQ(editPlain(), "john");
    key(VK_TAB);
    EXPECT_EQ(editPlain(), "Joe");
    key(VK_TAB);
    EXPECT_EQ(editPlain(), "john");
}

// The hits are messages 20, 10 and 0 of 30, with 29 at the bottom. The first search brings 20 into
// view and the second, in capitals, goes on to an older one. A search without a hit returns false.
TEST_F(ControlsWindow, FindStepsToOlderHitsAndCleanupClosesTheDialog) {
    for (int i = 0; i < 30; ++i) {
        host.post(i % 10 == 0 ? "needle " + std::to_string(i) : "hay " + std::to_string(i));
    }
    paint();
    EXPECT_TRUE(display.findNext("needle", false, true));
    const int first = display.lines().firstLine();
    EXPECT_NE(display.lines().getLine(first)->text.find("needle"), std::string::npos);
    EXPECT_TRUE(display.findNext("NEEDLE", false, true));
    EXPECT_GT(display.lines().firstLine(), first);
    EXPECT_FALSE(display.findNext("zzz", false, true));
    display.showFindDialog(nullptr);
    ASSERT_NE(display.findDialog(), nullptr);
    // The handle is copied before the cleanup, so the test can still ask whether that window
    // exists afterwards.
    const HWND dialog = display.findDialog()->window();
    ASSERT_NE(dialog, nullptr);
    char caption[32]{};
    ::GetWindowTextA(dialog, caption, sizeof(caption));
    EXPECT_STREQ(caption, "Find ");
    EXPECT_EQ(::IsDlgButtonChecked(dialog, FindDialog::kUp), BST_CHECKED);
    shot();
    display.cleanup();
    EXPECT_FALSE(::IsWindow(dialog));
}

TEST_F(ControlsWindow, APictureIsDrawnWithItsSaveZone) {
    // A 2 x 2 bitmap written here.
    const std::string path = "velloran-test-picture.bmp";
    {
        const unsigned char bmp[] = {'B', 'M', 70,  0, 0,   0, 0, 0, 0, 0,   54, 0, 0, 0,   40, 0, 0,  0,
                                     2,   0,   0,   0, 2,   0, 0, 0, 1, 0,   24, 0, 0, 0,   0,  0, 16, 0,
                                     0,   0,   0,   0, 0,   0, 0, 0, 0, 0,   0,  0, 0, 0,   0,  0, 0,  0,
                                     0,   0,   255, 0, 255, 0, 0, 0, 0, 255, 0,  0, 0, 255, 0,  0};
        // Written in binary mode, as text mode would change bytes that look like line ends.
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bmp, 1, sizeof(bmp), file);
        std::fclose(file);
    }
    host.post("picture: " + pictureCode(PictureSource::File, "x", percentEncode(path)) + " after");
    paint();
    bool found = false;
    for (const HotZone& zone : display.zones().zones()) {
        if (zone.kind == "image") {
            found = true;
            // The code carries the path percent-encoded, while the zone holds it decoded, ready to
            // be opened. The zone is as wide as the picture.
            EXPECT_EQ(zone.value, path);
            EXPECT_EQ(zone.tooltip, "Right click to save");
            EXPECT_EQ(zone.right - zone.left, 2);
        }
    }
    EXPECT_TRUE(found);
    std::remove(path.c_str());
}

// Plain text is turned into markup on its way in: `<` is doubled and the tab becomes five blanks.
// In a locked box the call changes nothing.
TEST_F(ControlsWindow, ADropIsAPlainTextPasteAndALockedBoxTakesNone) {
    edit.insertPlain("a <b\tc");
    EXPECT_EQ(edit.text().markup(), "a <<b     c");
    edit.setLocked(true);
    edit.insertPlain("more");
    EXPECT_EQ(edit.text().markup(), "a <<b     c");
}

TEST_F(ControlsWindow, SkinEmoticonsTakeTheirSourceSizeAndThePickerOpensAboveThePoint) {
    // Builds one 19 by 19 square of the strip, starting at the given x. The medium is empty, so
    // the emoticon belongs to every medium unless one is named.
    auto square = [](std::string text, int left, std::string medium = {}) {
        return EmoticonDef{.text = std::move(text),
                           .medium = std::move(medium),
                           .display = "label",
                           .inPicker = true,
                           .source = EmoticonSource{"strip", left, 0, left + 19, 19}};
    };
    host.emoticonList = {square(":)", 0), square(";)", 19), square(":P", 38), square(":D", 57),
                         square(":(", 76, "AIM")};
    // Differs from ":P" in case alone. The sizes checked below, 19 by 19 and 0 by 0, show that the
    // lookup tells the two apart.
    host.emoticonList.push_back({.text = ":p", .inPicker = true});  // no source: nothing to draw
    const auto size = [&](std::string text) {
        return display.measurer().pictureSize({PictureSource::Skin, text, text});
    };
    EXPECT_EQ(size(":P"), (Extent{19, 19}));
    EXPECT_EQ(size(":p"), (Extent{0, 0}));
    // The host names its medium IRC, so an emoticon marked for AIM has no size here.
    EXPECT_EQ(size(":("), (Extent{0, 0}));  // another medium's
    host.post("a " + pictureCode(PictureSource::Skin, ":)", ":)") + " b");
    paint();  // no strip file: the picture takes its place and draws nothing

    EmoticonPicker picker;
    picker.show(edit, frame, ::GetModuleHandleA(nullptr), 300, 400);
    ASSERT_TRUE(picker.isOpen());
    RECT placed{};
    ::GetWindowRect(picker.hwnd(), &placed);
    // At 50 by 51 pixels there is room for two squares of 19 each way but not for three, which
    // would need 57. That fits the four emoticons that are drawable for this medium.
    EXPECT_EQ(placed.right - placed.left, 50);
    EXPECT_EQ(placed.bottom - placed.top, 51);
    // The picker was asked for at 300, 400. It keeps the left edge and grows upwards, its bottom
    // edge one pixel below the point.
    EXPECT_EQ(placed.bottom, 401);
    EXPECT_EQ(placed.left, 300);
    ::SetFocus(picker.hwnd());
    // The first Right selects the first cell and the second moves to ";)". Return then inserts its
    // text and closes the picker.
    for (const int k : {VK_RIGHT, VK_RIGHT, VK_RETURN}) {
        ::SendMessageA(picker.hwnd(), WM_KEYDOWN, static_cast<WPARAM>(k), 0);
    }
    EXPECT_FALSE(picker.isOpen());
    EXPECT_EQ(edit.text().markup(), ";)");
}

BOOL CALLBACK findShownTooltip(HWND window, LPARAM found) {
    char name[64]{};
    ::GetClassNameA(window, name, sizeof name);
    // Tooltip windows can exist while hidden, so visibility is checked as well as the class.
    // Returning FALSE ends the enumeration at the first match; without one, the caller's handle
    // stays null.
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0 && ::IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

/// A tooltip of this thread on the screen.
HWND shownTooltip() {
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), findShownTooltip, reinterpret_cast<LPARAM>(&found));
    return found;
}

/// Pumps messages until `done` holds or the time is up; true when it held.
template <class Condition>
bool pumpUntil(Condition done, DWORD timeoutMs = 10000) {
    // The condition is tested before the first pump, so one that already holds returns at once.
    // The short sleep keeps the wait from using a whole processor while timers run.
    const DWORD until = ::GetTickCount() + timeoutMs;
    while (!done()) {
        if (::GetTickCount() > until) {
            return false;
        }
        pump();
        ::Sleep(10);
    }
    return true;
}

class EmoticonPickerWindow : public ControlsWindow {
protected:
    void SetUp() override {
        ControlsWindow::SetUp();
        // Four emoticons, ":0" to ":3", side by side in the strip, so that the cell at index 1
        // gives ":1".
        for (int i = 0; i < 4; ++i) {
            host.emoticonList.push_back(
                EmoticonDef{.text = ":" + std::to_string(i),
                            .display = "emoticon " + std::to_string(i),
                            .inPicker = true,
                            .source = EmoticonSource{"strip", 19 * i, 0, 19 * i + 19, 19}});
        }
        ::SetForegroundWindow(frame);
        ::SetFocus(edit.hwnd());
        pump();
    }
    void TearDown() override {
        // Closed first, because the picker works on the edit box and the frame that the base class
        // is about to destroy.
        picker.close();
        ControlsWindow::TearDown();
    }
    /// The picker above the edit box, as the window opens it.
    void open(bool fromKeyboard) {
        RECT box{};
        ::GetWindowRect(edit.hwnd(), &box);
        // The picker takes screen coordinates, as GetWindowRect gives them. The top of the edit
        // box is where its bottom edge goes.
        picker.show(edit, frame, ::GetModuleHandleA(nullptr), box.left + 40, box.top);
        ASSERT_TRUE(picker.isOpen());
        // Opened from the keyboard the picker gets the focus. Otherwise the focus stays in the
        // edit box, so typing can go on.
        if (fromKeyboard) {
            ::SetFocus(picker.hwnd());
        }
        pump();
    }
    /// The real pointer onto a point of the picker.
    void pointAt(int x, int y) {
        // The cells are in client coordinates and the pointer is set in screen coordinates. The
        // pump lets the picker handle the resulting mouse move.
        POINT screen{x, y};
        ::ClientToScreen(picker.hwnd(), &screen);
        ::SetCursorPos(screen.x, screen.y);
        pump();
    }

    EmoticonPicker picker;
};

TEST_F(EmoticonPickerWindow, OpenedFromTheKeyboardItStaysOpenWhileThePointerRestsOnACell) {
    open(true);
    // A copy, so that it does not depend on the picker's grid once the picker has closed.
    const GridCell cell = picker.grid().cells()[1];
    pointAt(cell.left + 5, cell.top + 5);
    pointAt(cell.left + 6, cell.top + 6);
    // The tooltip comes after a delay of its own, so this waits for it, up to ten seconds, instead
    // of checking once.
    EXPECT_TRUE(pumpUntil([] { return shownTooltip() != nullptr; })) << "no tooltip came";
    pump();
    EXPECT_TRUE(picker.isOpen());
    // The tip stands clear of the picker, which would hide it.
    RECT tip{};
    RECT own{};
    RECT both{};
    ::GetWindowRect(shownTooltip(), &tip);
    ::GetWindowRect(picker.hwnd(), &own);
    // IntersectRect returns FALSE when the two rectangles have no area in common.
    EXPECT_FALSE(::IntersectRect(&both, &tip, &own));
    EXPECT_EQ(::GetFocus(), picker.hwnd());
    // The keys still reach it.
    ::SendMessageA(::GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(picker.isOpen());
    // Return inserts the cell under the pointer, so resting there has also selected it.
    EXPECT_EQ(edit.text().markup(), ":1");
}

TEST_F(EmoticonPickerWindow, OpenedFromTheButtonAClickElsewhereClosesIt) {
    open(false);
    EXPECT_EQ(::GetFocus(), edit.hwnd());
    // A real click, into the conversation.
    POINT at{200, 100};
    ::ClientToScreen(display.hwnd(), &at);
    ::SetCursorPos(at.x, at.y);
    // SendInput passes through the system's input handling, so the click goes to the window under
    // the pointer. A message sent to the display would skip that path.
    INPUT click[2]{};
    click[0].type = click[1].type = INPUT_MOUSE;
    click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(::SendInput(2, click, sizeof(INPUT)), 2u);
    // Injected input arrives later, through the queue, so the picker cannot be expected to be
    // closed straight away.
    EXPECT_TRUE(pumpUntil([&] { return !picker.isOpen(); }));
    EXPECT_EQ(edit.text().markup(), "");
}

TEST_F(ControlsWindow, TheEditBarRecordSetsTheLockAndItsTextAndEnablesTheButtons) {
    // Cleared to zero, so each ability not set below is off, as the italics button shows.
    sdk::EditCapabilities bar{};
    bar.bold = 1;
    bar.textColour = 1;
    bar.lock = 1;
    bar.lockText = "Wait for the peer";
    edit.updateEditBar(bar);
    type("x");
    EXPECT_EQ(edit.text().markup(), "");
    // One update reports all eleven buttons, in a fixed order, which the indices below rely on.
    // The link button is on although this test sets nothing for it.
    ASSERT_EQ(host.buttons.size(), 11u);
    EXPECT_EQ(host.buttons[0], "editbar-bold=1");
    EXPECT_EQ(host.buttons[1], "editbar-italics=0");
    EXPECT_EQ(host.buttons[7], "editbar-forecolor=1");
    EXPECT_EQ(host.buttons[8], "editbar-link=1");
    EXPECT_EQ(host.buttons[10], "editbar-images=0");
    // -1 keeps the lock and replaces only its text; 0 unlocks.
    bar.lock = -1;
    bar.lockText = "Still waiting";
    edit.updateEditBar(bar);
    type("x");
    EXPECT_EQ(edit.text().markup(), "");
    bar.lock = 0;
    edit.updateEditBar(bar);
    type("x");
    EXPECT_EQ(edit.text().markup(), "x");
    EXPECT_FALSE(edit.text().capabilities().italic);
}

/// Drives the modal Send Hyperlink dialog from a thread timer, one step per tick.
struct HyperlinkDriver {
    // `step` counts the OKs pressed on the dialog: the first with the address alone, the second
    // with both fields filled.
    static inline int step = 0;
    static inline bool sawMissingFields = false;
    static inline DWORD showUntil = 0;  ///< with VELLORAN_HOLD, the dialog stays up for a look first
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        if (::GetTickCount() < showUntil) {
            return;
        }
        const HWND dialog = ownWindow("Send Hyperlink");
        const HWND alert = ownWindow("Velloran error: Missing fields");
        // The alert is handled before the dialog, because while it is up the dialog still exists
        // behind it and would be found too.
        if (alert != nullptr) {
            sawMissingFields = true;
            ::PostMessageA(alert, WM_COMMAND, IDOK, 0);
            return;
        }
        if (dialog == nullptr) {
            return;
        }
        if (step == 0) {
            ::SetDlgItemTextA(dialog, 1153, "http://example.com/");
            ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);  // no text yet: refused, stays open
        } else if (step == 1 && sawMissingFields) {
            ::SetDlgItemTextA(dialog, 1154, "Example");
            ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        } else {
            return;
        }
        ++step;
    }
};

// The first letter sends the notice; two more letters and the paste add none. Sending the message
// starts the count afresh, so "d" brings the second notice.
TEST_F(ControlsWindow, TypingAndPastingSendOneTypingNoticePerMessage) {
    type("abc");
    ASSERT_TRUE(putClipboardText(edit.hwnd(), "pasted"));
    EXPECT_TRUE(edit.paste());
    EXPECT_EQ(host.typingNotices, 1);
    edit.sendText();
    type("d");
    EXPECT_EQ(host.typingNotices, 2);
}

TEST_F(ControlsWindow, SendHyperlinkRefusesAnEmptyFieldAndSendsBoth) {
    std::vector<std::string> links;
    if (const char* hold = std::getenv("VELLORAN_HOLD")) {
        HyperlinkDriver::showUntil = ::GetTickCount() + static_cast<DWORD>(std::atoi(hold));
    }
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, HyperlinkDriver::tick);
    // Modal, so the driver must be running before this call. OK is pressed twice but the callback
    // runs once, since the refused attempt hands over no link.
    const bool sent = showHyperlinkDialog(frame, ::GetModuleHandleA(nullptr),
                                          [&](std::string_view address, std::string_view text) {
                                              links.push_back(std::string(address) + " " + std::string(text));
                                          });
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(sent);
    EXPECT_TRUE(HyperlinkDriver::sawMissingFields);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0], "http://example.com/ Example");
    // The answer is two quoted parts with a comma between them. The comma inside the quoted title
    // does not split it, and an answer without a comma gives an empty address.
    EXPECT_EQ(parseBrowserAnswer("\"http://a/b\",\"Title, too\"").address, "http://a/b");
    EXPECT_EQ(parseBrowserAnswer("\"http://a/b\",\"Title, too\"").title, "Title, too");
    EXPECT_EQ(parseBrowserAnswer("\"no comma\"").address, "");
}

/// The lines of the display wholly in view, by index (0 is the newest, at the bottom).
std::vector<int> wholeLinesInView(const LineBuffer& lines, int view) {
    std::vector<int> shown;
    int below = 0;  // the height of the lines under this one
    for (int i = 0; i < lines.getLineCount(); ++i) {
        const int height = lines.getLine(i)->height;
        if (below >= lines.scrollPos() && below + height <= lines.scrollPos() + view) {
            shown.push_back(i);
        }
        below += height;
    }
    return shown;
}

TEST_F(ControlsWindow, PageUpAndPageDownMoveOneViewLessALine) {
    // Enough lines that two pages up do not reach the oldest one, where a page would be cut short
    // and the way back would not match.
    for (int i = 1; i <= 150; ++i) {
        host.post("line " + std::to_string(i));
    }
    paint();
    RECT client{};
    ::GetClientRect(display.hwnd(), &client);
    const std::vector<int> bottom = wholeLinesInView(display.lines(), client.bottom);
    ASSERT_GT(bottom.size(), 5u);
    // Sent to the edit box, which has no pages of its own to show here; it is the display that
    // scrolls.
    key(VK_PRIOR);
    const std::vector<int> above = wholeLinesInView(display.lines(), client.bottom);
    ASSERT_FALSE(above.empty());
    // The line just above the old view is in sight, and the old top line stays at the bottom edge.
    EXPECT_LE(above.front(), bottom.back() + 1) << display.lines().scrollPos();
    EXPECT_GE(above.front(), bottom.back() - 1) << display.lines().scrollPos();
    key(VK_PRIOR);
    key(VK_NEXT);
    EXPECT_EQ(wholeLinesInView(display.lines(), client.bottom), above);
    key(VK_NEXT);
    EXPECT_EQ(display.lines().scrollPos(), 0);
}

TEST_F(ControlsWindow, AClickOrDragOverNothingLeavesTheClipboardAlone) {
    host.post("short");
    paint();
    const int y = kDisplayHeight - 6;
    // The first move past the threshold starts the drag, the next one moves its end.
    const auto drag = [&](int from, int to) {
        ::SendMessageA(display.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, point(from, y));
        ::SendMessageA(display.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, point((from + to) / 2, y));
        ::SendMessageA(display.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, point(to, y));
        ::SendMessageA(display.hwnd(), WM_LBUTTONUP, 0, point(to, y));
    };
    for (const auto& [from, to] : {std::pair{kWidth - 100, kWidth - 20}, std::pair{300, 300}}) {
        // The marker is put back for each case, so each one proves by itself that the clipboard
        // was not touched.
        ASSERT_TRUE(putClipboardText(display.hwnd(), "KEEPME"));
        drag(from, to);  // past the end of the text, and a click
        EXPECT_EQ(readClipboardFormat(display.hwnd(), CF_TEXT), "KEEPME") << from << " to " << to;
    }
    // A real selection still replaces it.
    drag(2, kWidth - 20);
    EXPECT_EQ(readClipboardFormat(display.hwnd(), CF_TEXT), "short");
}

TEST_F(ControlsWindow, TheCursorShowsWhatIsUnderThePointerNow) {
    const std::string url = "http://a.example/z";
    host.post("see " +
              linkCode({.kind = "web", .tooltip = url, .spare = 1, .hand = 1, .value = percentEncode(url)}) +
              url + "<\\l");
    paint();
    const HotZone* web = nullptr;
    for (const HotZone& zone : display.zones().zones()) {
        if (zone.kind == "web") {
            web = &zone;
        }
    }
    ASSERT_NE(web, nullptr);
    const HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);
    // The cursor is asked for before the move that brought the pointer there is handled.
    const auto cursorAt = [&](int x, int y) {
        // The handler is asked with WM_SETCURSOR, whose parameters hold no position, so the real
        // pointer is moved there first. No WM_MOUSEMOVE has been dispatched by then.
        POINT screen{x, y};
        ::ClientToScreen(display.hwnd(), &screen);
        ::SetCursorPos(screen.x, screen.y);
        ::SendMessageA(display.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(display.hwnd()),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    };
    EXPECT_EQ(cursorAt(web->left + 2, web->top + 2), hand);
    EXPECT_NE(cursorAt(kWidth - 20, 20), hand);
    // Going back to the link shows that the answer follows the pointer both ways and does not
    // stick to the last shape.
    EXPECT_EQ(cursorAt(web->left + 2, web->top + 2), hand);
}

TEST_F(ControlsWindow, AnAnimationScrolledOutOfViewRunsNoTimerUntilItIsBack) {
    // Two frames of one pixel, a tenth of a second each.
    const std::string frame(
        "\x21\xf9\x04\x00\x0a\x00\x00\x00"
        "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00",
        23);
    // The lengths are given because these literals contain zero bytes, at which a string made from
    // the pointer alone would end.
    const std::string gif = std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) +
                            std::string("\x00\x00\x00\xff\xff\xff", 6) + frame + frame + "\x3b";
    const std::string path = "velloran-test-animation.gif";
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(gif.data(), 1, gif.size(), file);
        std::fclose(file);
    }
    host.post("moving " + pictureCode(PictureSource::File, "x", percentEncode(path)));
    paint();
    ASSERT_EQ(animator.animationCount(), 1u);
    constexpr UINT_PTR kTimer = PictureAnimator::kFirstTimerId;  // the fixture's first animation
    // The tick is sent by hand, so the test does not depend on when the real timer fires.
    const auto tick = [&] { ::SendMessageA(display.hwnd(), WM_TIMER, kTimer, 0); };
    const auto timerRuns = [&] {
        // Killing a timer that runs succeeds; it is set again at once, so nothing changes.
        if (::KillTimer(display.hwnd(), kTimer) == FALSE) {
            return false;
        }
        ::SetTimer(display.hwnd(), kTimer, 100, nullptr);
        return true;
    };
    EXPECT_TRUE(timerRuns());
    // Forty lines push the picture above the view. The paint that follows no longer places it, and
    // the next tick ends its timer.
    for (int i = 0; i < 40; ++i) {
        host.post("more " + std::to_string(i));
    }
    paint();
    tick();
    EXPECT_FALSE(timerRuns());
    // The frame at which the animation stopped. The animator finds it by the address of the cached
    // animation and the window, the same pair that painting used.
    const int frameShown = animator.getAnimationFrame(&pictures.get(path)->animation,
                                                      reinterpret_cast<WindowId>(display.hwnd()));
    tick();
    EXPECT_EQ(animator.getAnimationFrame(&pictures.get(path)->animation,
                                         reinterpret_cast<WindowId>(display.hwnd())),
              frameShown);
    // Scrolled back, it steps on.
    display.lines().scrollTo(display.lines().getTotalHeight());
    // Moving the scroll position alone starts nothing; it is the paint that places the picture
    // again and sets the timer.
    display.redraw();
    paint();
    EXPECT_TRUE(timerRuns());
    std::remove(path.c_str());
}

TEST_F(ControlsWindow, AMessageStartsWithTheFontItSendsAndEndsWithoutAnExtraZero) {
    host.preamble.sendFace = true;
    host.preamble.face = "Verdana";
    host.preamble.sendStyle = true;
    host.preamble.style.bold = true;
    type("Z\r");
    ASSERT_EQ(host.sent.size(), 1u);
    // The font and bold from the preamble come right before the text, and the document closes
    // without ending them.
    EXPECT_EQ(host.sent[0].html, "<HTML><BODY BGCOLOR=\"#ffffff\"><font face=\"Verdana\"><b>Z</BODY></HTML>");
    // With a picture the BINARY block closes the document; the medium gets its one terminating
    // zero from the sender.
    const std::string path = "velloran-test-sent.bmp";
    {
        const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0,   0, 1, 0,
                                     0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0,   0, 0, 0,
                                     0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 255, 0};
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bmp, 1, sizeof(bmp), file);
        std::fclose(file);
    }
    // insertText takes markup, so the picture code works as a code; typed characters would be
    // escaped.
    edit.text().insertText("a" + pictureCode(PictureSource::File, "x", percentEncode(path)));
    edit.sendText();
    ASSERT_EQ(host.sent.size(), 2u);
    const std::string& html = host.sent[1].html;
    // The size is the length of the picture file in bytes, and the raw bytes follow the tag
    // directly.
    EXPECT_NE(html.find("<BINARY><DATA ID=\"1\" SIZE=\"58\">BM"), std::string::npos) << html;
    EXPECT_TRUE(html.ends_with("</DATA></BINARY>")) << html;
    std::remove(path.c_str());
}

/// Which pixels of a band of the display's rows hold ink (anything but the white background).
std::vector<bool> inkOf(HWND window, int top, int height, int width) {
    // Filled row by row, so the pixel at x in row n is at n * width + x. A pixel that cannot be
    // read counts as ink, because GetPixel then returns a value other than white, so the band must
    // lie on the screen uncovered.
    std::vector<bool> ink;
    const HDC dc = ::GetDC(window);
    for (int y = top; y < top + height; ++y) {
        for (int x = 0; x < width; ++x) {
            ink.push_back(::GetPixel(dc, x, y) != RGB(255, 255, 255));
        }
    }
    ::ReleaseDC(window, dc);
    return ink;
}

TEST_F(ControlsWindow, TextSplitIntoSpansIsDrawnAsTheSameTextInOne) {
    // In this face a run's last glyph may reach past its measured end, over a blank that follows.
    display.setFont("Arial", 90);
    const std::string url = "http://a.example/z";
    const std::string link = linkCode({.kind = "web", .tooltip = url, .spare = 1, .hand = 1, .value = url});
    const struct {
        const char* what;
        std::string spans;
        std::string plain;
    } cases[] = {
        {"the blank after a nick", "<lbIrssiUsr\x01<<IrssiUsr><\\l hi there", "<<IrssiUsr> hi there"},
        {"a blank before a link", "see the " + link + "a.example/z<\\l", "see the a.example/z"},
        {"a blank before a colour", "<<IrssiUsr><fc000000255 hi<fc999000000 there", "<<IrssiUsr> hi there"},
    };
    for (const auto& c : cases) {
        display.lines().clearLines();
        // Measured after the font was set, because both the lines and the bands compared below are
        // of this height.
        const int height = display.measurer().measureText("X", {}).height;
        display.lines().addLine({c.plain + "\t", height, 0, 0});
        display.lines().addLine({c.spans + "\t", height, 0, 1});
        display.redraw();
        paint();
        RECT client{};
        ::GetClientRect(display.hwnd(), &client);
        const std::vector<bool> plain = inkOf(display.hwnd(), client.bottom - height, height, 160);
        const std::vector<bool> spans = inkOf(display.hwnd(), client.bottom - 2 * height, height, 160);
        // Two empty bands would compare equal, so the test first makes sure that something was
        // drawn.
        EXPECT_NE(std::count(plain.begin(), plain.end(), true), 0) << c.what;
        EXPECT_EQ(spans, plain) << c.what;
    }
}

/// How many pixels of ink a band of rows holds in the right half of a window.
long inkInRightHalf(HWND window, int top, int height) {
    RECT client{};
    ::GetClientRect(window, &client);
    // The band is read at the full client width, so `i % client.right` below is the x of a pixel.
    // A rule reaches into the right half, and the short texts used here do not.
    const std::vector<bool> ink = inkOf(window, top, height, client.right);
    long count = 0;
    for (std::size_t i = 0; i < ink.size(); ++i) {
        count += ink[i] && static_cast<long>(i % client.right) >= client.right / 2;
    }
    return count;
}

TEST_F(ControlsWindow, ARuleIsALineOfThatKindAndTypedMarkupStaysText) {
    // The display draws a rule across its width for a line of that kind only; "<hr>" in a line
    // of text, or typed into the box, is drawn as the text it is.
    const int height = display.measurer().measureText("X", {}).height;
    display.lines().clearLines();
    // The two lines have the same text and differ in kind alone, so what is drawn in the right
    // half can come from nothing else.
    display.lines().addLine({"<<hr>", height, 0, 0, LineKind::Rule});
    display.lines().addLine({"<<hr>", height, 0, 1});  // the newest, at the bottom
    display.redraw();
    ::SetFocus(edit.hwnd());
    type("<hr>");
    paint();
    RECT client{};
    ::GetClientRect(display.hwnd(), &client);
    EXPECT_EQ(inkInRightHalf(display.hwnd(), client.bottom - height, height), 0);
    EXPECT_GT(inkInRightHalf(display.hwnd(), client.bottom - 2 * height, height), 0);
    EXPECT_EQ(editPlain(), "<hr>");
    RECT box{};
    ::GetClientRect(edit.hwnd(), &box);
    // The whole box is searched, as a rule could be drawn at any height in it.
    EXPECT_EQ(inkInRightHalf(edit.hwnd(), 0, box.bottom), 0);
}

// Checks nothing beyond the fixture's own assertions. It puts the sample lines and a partly bold
// draft on the screen for someone to look at.
TEST_F(ControlsWindow, ShowsTheIssueLinesForALook) {
    postTheIssueLines();
    ::SetFocus(edit.hwnd());
    type("typing <here> with ");
    key('B', {VK_CONTROL});
    type("bold");
    shot();
}

}  // namespace
}  // namespace richtext
