#pragma once
/// The rules every record that crosses a module boundary follows: the calling convention of
/// cross-module functions, the layout asserts of the 32-bit build, and opaque Windows handles, so
/// that the records also compile where no Windows header exists.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

/// Every function one module calls in another, exports and callbacks alike, is cdecl.
#if defined(_WIN32) && !defined(_WIN64)
#define SDK_CALL __cdecl
#else
#define SDK_CALL
#endif

/// The deliverable asserts each record's size and offsets, so that changing a field breaks the
/// build. The other builds keep the same structs at their own widths.
#if defined(VELLORAN_ASSERT_LAYOUT)
#define SDK_LAYOUT(Type, size)                                                           \
    static_assert(std::is_standard_layout_v<Type> && std::is_trivially_copyable_v<Type>, \
                  #Type " must stay a plain record");                                    \
    static_assert(sizeof(Type) == (size), #Type " must be " #size " bytes")
#define SDK_OFFSET(Type, field, offset) \
    static_assert(offsetof(Type, field) == (offset), #Type "::" #field " must be at byte " #offset)
#else
#define SDK_LAYOUT(Type, size)                                                           \
    static_assert(std::is_standard_layout_v<Type> && std::is_trivially_copyable_v<Type>, \
                  #Type " must stay a plain record")
#define SDK_OFFSET(Type, field, offset) static_assert(true)
#endif

namespace sdk {

/// Windows handles as the records carry them; win32/ converts them to the real types.
using WindowHandle = void*;
using IconHandle = void*;
using ThreadHandle = void*;
using SocketHandle = std::uintptr_t;

/// A text owned by the sender of a record; the receiver copies what it keeps during the call.
using Text = const char*;

/// Clears a whole record, padding included, before a block is filled field by field.
template <class Record>
void zeroFill(Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    std::memset(static_cast<void*>(&record), 0, sizeof record);
}

}  // namespace sdk
