#pragma once
/// The stand-in plug-ins write one line per call they receive into the file that the environment
/// variable VELLORAN_PLUGIN_JOURNAL names, so that a test can read back what the host did and in
/// which order. Lines come from any thread.

#include <windows.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace plugins {

inline void journal(const std::string& line) {
    static std::mutex mutex;
    char path[MAX_PATH]{};
    if (::GetEnvironmentVariableA("VELLORAN_PLUGIN_JOURNAL", path, sizeof path) == 0) {
        return;
    }
    const std::lock_guard lock(mutex);
    if (std::FILE* file = std::fopen(path, "ab")) {
        std::fputs((line + "\n").c_str(), file);
        std::fclose(file);
    }
}

inline std::string text(const char* value) {
    return value != nullptr ? value : "(null)";
}

}  // namespace plugins
