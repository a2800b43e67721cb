#pragma once
/// Owning wrappers for Windows handles: each closes its handle exactly once, in its destructor or
/// in reset(), and can be moved but not copied.

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <utility>

namespace win32 {

/// `Traits` gives `Value`, `invalid()` and `close(Value)`.
template <typename Traits>
class UniqueHandle {
public:
    using Value = typename Traits::Value;

    UniqueHandle() = default;
    explicit UniqueHandle(Value value) : value_(value) {}
    UniqueHandle(UniqueHandle&& other) noexcept : value_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    Value get() const { return value_; }
    explicit operator bool() const { return value_ != Traits::invalid(); }

    /// Gives up ownership without closing.
    Value release() { return std::exchange(value_, Traits::invalid()); }

    void reset(Value value = Traits::invalid()) {
        const Value old = std::exchange(value_, value);
        if (old != Traits::invalid()) {
            Traits::close(old);
        }
    }

private:
    Value value_ = Traits::invalid();
};

struct KernelHandleTraits {
    using Value = HANDLE;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::CloseHandle(value); }
};

/// Files opened with CreateFile use INVALID_HANDLE_VALUE for "none".
struct FileHandleTraits {
    using Value = HANDLE;
    static Value invalid() { return INVALID_HANDLE_VALUE; }
    static void close(Value value) { ::CloseHandle(value); }
};

struct WindowTraits {
    using Value = HWND;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::DestroyWindow(value); }
};

template <typename Object>
struct GdiObjectTraits {
    using Value = Object;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::DeleteObject(value); }
};

struct MenuTraits {
    using Value = HMENU;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::DestroyMenu(value); }
};

struct ModuleTraits {
    using Value = HMODULE;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::FreeLibrary(value); }
};

/// A hook of the thread's messages, from SetWindowsHookEx.
struct HookTraits {
    using Value = HHOOK;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::UnhookWindowsHookEx(value); }
};

/// Memory that a system call allocated with LocalAlloc for its caller to free.
struct LocalMemoryTraits {
    using Value = HLOCAL;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::LocalFree(value); }
};

/// Memory from GlobalAlloc that no stream or clipboard has taken over.
struct GlobalMemoryTraits {
    using Value = HGLOBAL;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::GlobalFree(value); }
};

/// Memory a shell or COM call allocated for its caller to free with CoTaskMemFree.
struct TaskMemoryTraits {
    using Value = void*;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::CoTaskMemFree(value); }
};

struct IconTraits {
    using Value = HICON;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::DestroyIcon(value); }
};

struct ImageListTraits {
    using Value = HIMAGELIST;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::ImageList_Destroy(value); }
};

struct RegistryKeyTraits {
    using Value = HKEY;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::RegCloseKey(value); }
};

/// A device context from CreateDC (not a window's, which is released instead).
struct DeviceContextTraits {
    using Value = HDC;
    static Value invalid() { return nullptr; }
    static void close(Value value) { ::DeleteDC(value); }
};

using Handle = UniqueHandle<KernelHandleTraits>;
using File = UniqueHandle<FileHandleTraits>;
using Window = UniqueHandle<WindowTraits>;
using Font = UniqueHandle<GdiObjectTraits<HFONT>>;
using Brush = UniqueHandle<GdiObjectTraits<HBRUSH>>;
using Pen = UniqueHandle<GdiObjectTraits<HPEN>>;
using Bitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;
using Region = UniqueHandle<GdiObjectTraits<HRGN>>;
using Menu = UniqueHandle<MenuTraits>;
using Module = UniqueHandle<ModuleTraits>;
using Hook = UniqueHandle<HookTraits>;
using LocalMemory = UniqueHandle<LocalMemoryTraits>;
using GlobalMemory = UniqueHandle<GlobalMemoryTraits>;
using TaskMemory = UniqueHandle<TaskMemoryTraits>;
using Icon = UniqueHandle<IconTraits>;
using ImageList = UniqueHandle<ImageListTraits>;
using RegistryKey = UniqueHandle<RegistryKeyTraits>;
using DeviceContext = UniqueHandle<DeviceContextTraits>;

/// Selects a GDI object into a device context and puts the previous one back on destruction.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    template <typename Traits>
    Selected(HDC dc, const UniqueHandle<Traits>& object) : Selected(dc, static_cast<HGDIOBJ>(object.get())) {}
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;
    ~Selected() { ::SelectObject(dc_, previous_); }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

/// A memory device context, deleted on destruction.
class MemoryDc {
public:
    explicit MemoryDc(HDC compatibleWith) : dc_(::CreateCompatibleDC(compatibleWith)) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() {
        if (dc_ != nullptr) {
            ::DeleteDC(dc_);
        }
    }
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

/// A window's device context from GetDC, released on destruction.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_ != nullptr) {
            ::ReleaseDC(window_, dc_);
        }
    }
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

}  // namespace win32
