// A list's scroll bar as a crowd fills the list and the user scrolls it: its range, page and
// position follow the rows, and what it shows is what a full redraw of it would show.

#include "host/list/list_component.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

using host::ListComponent;

constexpr int kWidth = 160;
constexpr int kHeight = 220;

class ListScrollBar : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ListScrollBarParent";
        ::RegisterClassA(&windowClass);
        parent = ::CreateWindowExA(0, "ListScrollBarParent", "list", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                   kWidth + 40, kHeight + 60, nullptr, nullptr, ::GetModuleHandleA(nullptr),
                                   nullptr);
        ASSERT_NE(parent, nullptr);
        listId = lists().newList(parent);
        window = lists().makeWindow(listId, parent);
        ASSERT_NE(window, nullptr);
        ::MoveWindow(window, 0, 0, kWidth, kHeight, TRUE);
    }
    void TearDown() override { ::DestroyWindow(parent); }

    static ListComponent& lists() { return ListComponent::instance(); }

    void add(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string text = "member" + std::to_string(added++);
            sdk::ListItem item = sdk::newListEntry();
            item.parent = -1;
            item.position = -1;
            item.text = text.c_str();
            sdk::ListRequest request{listId, static_cast<std::int32_t>(sdk::ListOperation::add),
                                     reinterpret_cast<std::intptr_t>(&item), 0};
            lists().request(static_cast<int>(sdk::ListCode::items), &request);
        }
        lists().changed(listId);
    }

    void scrollTo(std::int32_t top) {
        sdk::ListRequest request{listId, static_cast<std::int32_t>(sdk::ScrollOperation::setPosition),
                                 reinterpret_cast<std::intptr_t>(&top), 0};
        lists().request(static_cast<int>(sdk::ListCode::scroll), &request);
    }

    SCROLLINFO scrollInfo() const {
        SCROLLINFO info{sizeof info, SIF_ALL};
        ::GetScrollInfo(window, SB_VERT, &info);
        return info;
    }

    /// The scroll bar's pixels as the window shows them once every paint that is due has been done.
    std::vector<COLORREF> shownBar() const {
        ::UpdateWindow(window);
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageA(&message);
        }
        SCROLLBARINFO bar{sizeof bar};
        ::GetScrollBarInfo(window, OBJID_VSCROLL, &bar);
        RECT frame{};
        ::GetWindowRect(window, &frame);
        const HDC dc = ::GetWindowDC(window);
        std::vector<COLORREF> pixels;
        for (LONG y = bar.rcScrollBar.top; y < bar.rcScrollBar.bottom; y += 2) {
            for (LONG x = bar.rcScrollBar.left; x < bar.rcScrollBar.right; x += 2) {
                pixels.push_back(::GetPixel(dc, x - frame.left, y - frame.top));
            }
        }
        ::ReleaseDC(window, dc);
        return pixels;
    }

    /// The scroll bar's pixels after it has been drawn again in full.
    std::vector<COLORREF> redrawnBar() const {
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        return shownBar();
    }

    HWND parent = nullptr;
    HWND window = nullptr;
    int listId = 0;
    int added = 0;
};

TEST_F(ListScrollBar, FollowsTheRowsAndTheScrollingAndShowsWhatAFullRedrawShows) {
    add(3);
    EXPECT_EQ(scrollInfo().nMax, 2);
    EXPECT_EQ(shownBar(), redrawnBar());

    // A crowd: the range grows with every refresh while the thumb stays at the top.
    for (int burst = 0; burst < 5; ++burst) {
        add(400);
        const SCROLLINFO info = scrollInfo();
        EXPECT_EQ(info.nMax, added - 1);
        EXPECT_EQ(info.nPos, 0);
        EXPECT_EQ(shownBar(), redrawnBar()) << "after " << added << " rows";
    }
    const UINT page = scrollInfo().nPage;
    EXPECT_GT(page, 0u);

    SCROLLBARINFO atTop{sizeof atTop};
    ::GetScrollBarInfo(window, OBJID_VSCROLL, &atTop);
    scrollTo(1000);
    EXPECT_EQ(scrollInfo().nPos, 1000);
    SCROLLBARINFO scrolled{sizeof scrolled};
    ::GetScrollBarInfo(window, OBJID_VSCROLL, &scrolled);
    EXPECT_GT(scrolled.xyThumbTop, atTop.xyThumbTop);
    EXPECT_EQ(shownBar(), redrawnBar());

    // Past the end the list stops at its last page.
    scrollTo(5000);
    EXPECT_EQ(scrollInfo().nPos, added - static_cast<int>(page));
    EXPECT_EQ(shownBar(), redrawnBar());
}

}  // namespace
