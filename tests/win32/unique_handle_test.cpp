#include "win32/unique_handle.h"

#include <gtest/gtest.h>

namespace {

TEST(UniqueHandle, ClosesOnceAndMovesOwnership) {
    win32::Handle event(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    const HANDLE raw = event.get();

    win32::Handle moved(std::move(event));
    EXPECT_FALSE(event);
    EXPECT_EQ(moved.get(), raw);

    DWORD flags = 0;
    EXPECT_TRUE(::GetHandleInformation(raw, &flags));
    moved.reset();
    EXPECT_FALSE(moved);
    EXPECT_FALSE(::GetHandleInformation(raw, &flags));
}

TEST(UniqueHandle, SelectedPutsThePreviousObjectBack) {
    win32::MemoryDc dc(nullptr);
    ASSERT_NE(dc.get(), nullptr);
    const HGDIOBJ before = ::GetCurrentObject(dc.get(), OBJ_FONT);
    win32::Font font(::CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    ASSERT_TRUE(font);
    {
        const win32::Selected selected(dc.get(), font);
        EXPECT_EQ(::GetCurrentObject(dc.get(), OBJ_FONT), font.get());
    }
    EXPECT_EQ(::GetCurrentObject(dc.get(), OBJ_FONT), before);
}

}  // namespace
