// The page dialogs in a stand-in frame: where each page sits and which banner it gives, how its
// controls reach the settings at Apply and are dropped at Cancel, and the tree, list and edit
// handling that goes through the dialog procedure.
#include "talk/features/prefs/page_dialogs.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include "sample_talk.h"
#include "talk/features/prefs/page_control_ids.h"

namespace talk::prefs {
namespace {

/// Shown itself, whether or not the frame is on screen.
bool shown(HWND window) {
    return (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

class PageDialogsTest : public ::testing::Test {
protected:
    // The frame has to exist before a page is shown, since it becomes the page's parent. A failed
    // ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        frame = testing::makeFrame(module, talk.pages);
        ASSERT_NE(frame, nullptr);
    }
    // The pages are destroyed through their owner while the frame still exists. Destroying the
    // frame first would take its child windows with it, behind the back of `talk.pages`. The null
    // check covers a SetUp that could not make the frame.
    void TearDown() override {
        talk.pages.destroyAll();
        if (frame != nullptr) {
            ::DestroyWindow(frame);
        }
    }
    // Takes the topic and entry name from the page table, so a test gives just the id. The name
    // goes through a temporary std::string to get a terminated C string, which lives until the
    // call has returned.
    HWND show(PageId id, sdk::PrefInfoBlock* info = nullptr) {
        const PageInfo& page = pageInfo(id);
        talk.pages.show(true, frame, page.topic, std::string(page.name).c_str(), info);
        return talk.dialogs.window(id);
    }
    std::string text(HWND page, int control) {
        char buffer[256]{};
        ::GetDlgItemTextA(page, control, buffer, sizeof buffer);
        return buffer;
    }

    HINSTANCE module = ::GetModuleHandleA(nullptr);
    // Built from `module`, so it has to stay declared after it.
    testing::SampleTalk talk{module};
    HWND frame = nullptr;
};

TEST_F(PageDialogsTest, EveryPageSitsInThePageAreaWithItsBanner) {
    // The origin is in dialog units. MapDialogRect turns it into pixels for the frame's font, so
    // the comparison below does not depend on font size or screen resolution.
    RECT origin{kPageOrigin.x, kPageOrigin.y, 0, 0};
    ::MapDialogRect(frame, &origin);
    for (const PageInfo& page : pageTable()) {
        // A fresh block for each page, so that a name or banner left from the page before cannot
        // satisfy the checks.
        sdk::PrefInfoBlock info{};
        HWND window = show(page.id, &info);
        ASSERT_NE(window, nullptr) << page.name;
        EXPECT_EQ(::GetParent(window), frame);
        EXPECT_TRUE(shown(window)) << page.name;
        // GetWindowRect answers in screen coordinates. Mapping from the null window to the frame
        // gives client coordinates, the same space as `origin`; the count of 2 converts both
        // corners.
        RECT placed{};
        ::GetWindowRect(window, &placed);
        ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_EQ(placed.left, origin.left) << page.name;
        EXPECT_EQ(placed.top, origin.top) << page.name;
        EXPECT_EQ(info.pageName, page.name);
        BITMAP banner{};
        ASSERT_NE(info.banner, nullptr) << page.name;
        // GetObjectA returns 0 when the handle is not a GDI object, so this also proves that the
        // banner is a live bitmap.
        ASSERT_NE(::GetObjectA(static_cast<HBITMAP>(info.banner), sizeof banner, &banner), 0);
        EXPECT_EQ(banner.bmWidth, 48);
        EXPECT_EQ(banner.bmHeight, 48);
    }
    // The "Windows" topic's pages give way to each other; the other topics' pages stay.
    EXPECT_FALSE(shown(talk.dialogs.window(PageId::display)));
    EXPECT_TRUE(shown(talk.dialogs.window(PageId::messageHistory)));
}

TEST_F(PageDialogsTest, ApplyReadsTheControlsAndCancelDropsWhatWasNotApplied) {
    HWND page = show(PageId::display);
    ASSERT_NE(page, nullptr);
    // The format box follows the time stamp check box: disabled while that is off, enabled as soon
    // as the click reaches the dialog procedure, before any Apply.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, DISPLAY_TIME_FORMAT)));
    ::SendDlgItemMessageA(page, DISPLAY_TIME_STAMPS, BM_CLICK, 0, 0);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, DISPLAY_TIME_FORMAT)));
    ::SetDlgItemTextA(page, DISPLAY_BUFFER_SIZE, "0");
    talk.pages.applyAll();
    EXPECT_EQ(talk.settings.timeStamps, 1);
    // The "0" typed above is stored as 1, the smallest size shown to be accepted here, and the
    // rebuilt page below shows that 1.
    EXPECT_EQ(talk.settings.bufferSize, 1);
    EXPECT_EQ(talk.saves, 1);
    EXPECT_EQ(talk.effects.changed, (std::vector<std::string>{"Timestamp"}));

    ::SendDlgItemMessageA(page, DISPLAY_TIME_STAMPS, BM_CLICK, 0, 0);  // cleared, never applied
    // Destroying without applying is what Cancel does. The next show builds a new window from the
    // settings, so the second click is lost and the box is checked again, as applied.
    talk.pages.destroyAll();
    EXPECT_EQ(talk.dialogs.window(PageId::display), nullptr);
    page = show(PageId::display);
    EXPECT_EQ(::IsDlgButtonChecked(page, DISPLAY_TIME_STAMPS), BST_CHECKED);
    EXPECT_EQ(text(page, DISPLAY_BUFFER_SIZE), "1");
}

TEST_F(PageDialogsTest, VisibilityIsKeptWithinAHundredAsItIsTyped) {
    HWND page = show(PageId::windows);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, WINDOWS_FOCUS_LEVEL), "70");
    ::SetDlgItemTextA(page, WINDOWS_FOCUS_LEVEL, "150");
    // Setting the text notifies the page before the call returns, so the corrected value can be
    // read at once, without pumping messages.
    EXPECT_EQ(text(page, WINDOWS_FOCUS_LEVEL), "100");
    talk.pages.applyAll();
    EXPECT_EQ(talk.effects.variables["pref_focus_window_transparency_level"], 100);
}

TEST_F(PageDialogsTest, ColourTreeAndWordListWorkThroughTheirWindows) {
    HWND colours = show(PageId::colors);
    ASSERT_NE(colours, nullptr);
    HWND tree = ::GetDlgItem(colours, COLORS_TREE);
    const auto count = ::SendMessageA(tree, TVM_GETCOUNT, 0, 0);
    EXPECT_GT(count,
              static_cast<LRESULT>(talk.services.colourTable.entries().size()));  // entries and headings

    HWND words = show(PageId::wordMatching);
    ASSERT_NE(words, nullptr);
    HWND list = ::GetDlgItem(words, WORDS_LIST);
    // Asks the list view for column 0 of a row, since `iSubItem` stays zero. The zeroed buffer
    // makes a row that does not exist read as an empty string.
    auto rowText = [&](int row) {
        char buffer[64]{};
        LVITEMA item{};
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return std::string(buffer);
    };
    ASSERT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(rowText(0), "deadline");  // the list reversed
    EXPECT_EQ(rowText(2), "velloran");

    // A click on the header of column 0, made by hand and sent to the page as the list view would
    // send it. The rows must then stand in alphabetical order.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = list;
    click.hdr.idFrom = WORDS_LIST;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iSubItem = 0;
    ::SendMessageA(words, WM_NOTIFY, WORDS_LIST, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(rowText(0), "deadline");
    EXPECT_EQ(rowText(1), "lunch");
    EXPECT_EQ(rowText(2), "velloran");

    ::SendDlgItemMessageA(words, WORDS_ADD, BM_CLICK, 0, 0);  // the editor stores "new entry" at once
    EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 4);
    // `InstantEditors::open` has renamed the appended entry and refreshed its row, which stands at
    // the top although the list was sorted before.
    EXPECT_EQ(rowText(0), "new entry");
    EXPECT_TRUE(talk.dirty[static_cast<std::size_t>(settings::SettingsGroup::WordMatching)]);
}

}  // namespace
}  // namespace talk::prefs
