/*
 * Checks that the owning handle types free what they hold exactly when they should. The tests keep
 * a raw copy of a handle, let its owner go and then ask the system whether the copy is still
 * valid. For a hook, which has no such query, they count calls in gHookCalls while pumpOne moves
 * messages through the queue.
 */
#include "win32/unique_handle.h"

#include "win32/socket.h"

#include <gtest/gtest.h>

namespace {

// Global because a hook procedure gets no pointer to data of its own.
int gHookCalls = 0;

LRESULT CALLBACK countingHook(int code, WPARAM wParam, LPARAM lParam) {
    ++gHookCalls;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

/// Posts a message to this thread and takes every waiting message off the queue.
void pumpOne() {
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_APP, 0, 0);
    // Emptying the queue matters: a message left behind would be counted in a later call.
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST(UniqueHandle, ClosesOnceAndMovesOwnership) {
    win32::Handle event(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    const HANDLE raw = event.get();

    win32::Handle moved(std::move(event));
    EXPECT_FALSE(event);
    EXPECT_EQ(moved.get(), raw);

    DWORD flags = 0;
    EXPECT_TRUE(::GetHandleInformation(raw, &flags));
    // No handle may be created between this and the check below, since a new one could get the
    // same number.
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
        // Must go before the font does, because GDI does not delete a font that is still selected
        // into a device context.
        const win32::Selected selected(dc.get(), font);
        EXPECT_EQ(::GetCurrentObject(dc.get(), OBJ_FONT), font.get());
    }
    EXPECT_EQ(::GetCurrentObject(dc.get(), OBJ_FONT), before);
}

TEST(UniqueHandle, HookIsRemovedWithItsOwner) {
    {
        const win32::Hook hook(
            ::SetWindowsHookExA(WH_GETMESSAGE, countingHook, nullptr, ::GetCurrentThreadId()));
        ASSERT_TRUE(hook);
        pumpOne();
        EXPECT_GT(gHookCalls, 0);
    }
    const int afterOwner = gHookCalls;
    pumpOne();
    EXPECT_EQ(gHookCalls, afterOwner);
}

TEST(UniqueHandle, EachOwnerFreesWithTheCallOfItsKind) {
    // A handle freed by the wrong call stays valid: each is checked, right after its owner goes,
    // through a call of its own kind (before a later handle can take over its number).
    WSAEVENT event = WSA_INVALID_EVENT;
    {
        const win32::SocketEvent owned(::WSACreateEvent());
        ASSERT_TRUE(owned);
        event = owned.get();
    }
    DWORD flags = 0;
    // A WSAEVENT is a kernel handle, so the general query works on it.
    EXPECT_FALSE(::GetHandleInformation(event, &flags));

    HKEY key = nullptr;
    {
        ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_SUCCESS);
        const win32::RegistryKey owned(key);
    }
    DWORD subkeys = 0;
    EXPECT_EQ(::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr),
              ERROR_INVALID_HANDLE);

    HGLOBAL memory = nullptr;
    {
        // Movable memory has a real handle, which GlobalFlags can report as invalid once it is
        // freed.
        const win32::GlobalMemory owned(::GlobalAlloc(GMEM_MOVEABLE, 16));
        ASSERT_TRUE(owned);
        memory = owned.get();
        EXPECT_NE(::GlobalFlags(memory), GMEM_INVALID_HANDLE);
    }
    EXPECT_EQ(::GlobalFlags(memory), GMEM_INVALID_HANDLE);

    HICON icon = nullptr;
    {
        // The stock icon is shared and must not be destroyed, so the owner gets a copy.
        const win32::Icon owned(::CopyIcon(::LoadIconA(nullptr, IDI_APPLICATION)));
        ASSERT_TRUE(owned);
        icon = owned.get();
    }
    // Destroying it a second time fails, which shows that the owner has already done so.
    EXPECT_FALSE(::DestroyIcon(icon));
}

}  // namespace
