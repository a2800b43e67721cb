#pragma once
/// Owners of GDI+ objects: images, drawing surfaces and image attributes, each disposed of once,
/// and the library's own start and shutdown.

#include "win32/unique_handle.h"

#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

namespace win32 {

struct GdiplusImageTraits {
    using Value = Gdiplus::GpImage*;
    static Value invalid() { return nullptr; }
    static void close(Value value) { Gdiplus::DllExports::GdipDisposeImage(value); }
};

struct GdiplusGraphicsTraits {
    using Value = Gdiplus::GpGraphics*;
    static Value invalid() { return nullptr; }
    static void close(Value value) { Gdiplus::DllExports::GdipDeleteGraphics(value); }
};

struct GdiplusAttributesTraits {
    using Value = Gdiplus::GpImageAttributes*;
    static Value invalid() { return nullptr; }
    static void close(Value value) { Gdiplus::DllExports::GdipDisposeImageAttributes(value); }
};

using GdiplusImage = UniqueHandle<GdiplusImageTraits>;
using GdiplusGraphics = UniqueHandle<GdiplusGraphicsTraits>;
using GdiplusAttributes = UniqueHandle<GdiplusAttributesTraits>;

/// GDI+ started on first use and shut down when this goes; objects made with it must go first.
class GdiplusSession {
public:
    GdiplusSession() = default;
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;
    ~GdiplusSession() {
        if (token_ != 0) {
            Gdiplus::GdiplusShutdown(token_);
        }
    }

    /// Starts the library unless it runs already; true when it runs.
    bool start() {
        if (token_ == 0) {
            Gdiplus::GdiplusStartupInput input;
            if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) {
                token_ = 0;
            }
        }
        return token_ != 0;
    }
    bool running() const { return token_ != 0; }

private:
    ULONG_PTR token_ = 0;
};

}  // namespace win32
