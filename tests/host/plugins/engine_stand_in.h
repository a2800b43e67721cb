#pragma once
/// The exports every stand-in engine plug-in shares: it journals each call the host makes, with
/// its own first word, and plays its conversation with the host from a thread of its own once
/// started. Each stand-in defines `engineScript` and links engine_stand_in.cpp.

#include <windows.h>

#include <cstdint>

namespace plugins {

struct EngineScript {
    const char* prefix;  ///< the first word of its journal lines, "irc" or "engine"
    /// Runs on the plug-in's thread from `start`; `unload` waits for it.
    void (*converse)(HWND hostWindow);
    /// What `addCompPtr` answers; it journals what it needs.
    std::intptr_t (*request)(std::int32_t code, void* block);
    /// Runs in `unload` after the conversation's thread has ended; may be null.
    void (*stop)() = nullptr;
};

const EngineScript& engineScript();

}  // namespace plugins
