#pragma once
/// Whether an address lies in a loaded module's image: what a host asks of each callback a
/// plug-in left with it before the plug-in's library is freed.

#include <windows.h>

namespace win32 {

inline bool isCodeOf(HMODULE module, const void* address) {
    HMODULE owner = nullptr;
    return module != nullptr && address != nullptr &&
           ::GetModuleHandleExA(
               GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
               static_cast<LPCSTR>(address), &owner) != FALSE &&
           owner == module;
}

template <typename Function>
bool isCodeOf(HMODULE module, Function* function) {
    return isCodeOf(module, reinterpret_cast<const void*>(function));
}

}  // namespace win32
