#include "tests/host/plugins/engine_stand_in.h"

#include "tests/host/plugins/journal.h"

#include "sdk/exports.h"

#include <string>
#include <thread>

#define EXPORT extern "C" __declspec(dllexport)

namespace {

using plugins::engineScript;
using plugins::journal;
using plugins::text;

HWND hostWindow = nullptr;
std::thread worker;

// Puts the script's prefix first: with the prefix "irc", setWnd is journaled as "irc:setWnd".
void note(const std::string& line) {
    journal(std::string(engineScript().prefix) + ":" + line);
}

}  // namespace

EXPORT const char* SDK_CALL getDllType() {
    return sdk::kIrcDllType;
}
EXPORT const char* SDK_CALL getMediumName() {
    return "IRC";
}
EXPORT sdk::WindowHandle SDK_CALL setWnd(sdk::WindowHandle window) {
    hostWindow = static_cast<HWND>(window);
    note("setWnd");
    return window;
}
EXPORT void SDK_CALL setConfig(const char* path) {
    note("setConfig " + text(path));
}
EXPORT void SDK_CALL setGlobal(const char* path) {
    note("setGlobal " + text(path));
}
EXPORT std::int32_t SDK_CALL setNumber(std::int32_t instance) {
    note("setNumber " + std::to_string(instance));
    return instance;
}
EXPORT std::int32_t SDK_CALL initControl(std::int32_t, std::int32_t, std::int32_t third) {
    return third;
}
EXPORT std::intptr_t SDK_CALL addCompPtr(std::int32_t code, void* block) {
    return engineScript().request(code, block);
}
EXPORT sdk::ThreadHandle SDK_CALL start() {
    note("start");
    worker = std::thread(engineScript().converse, hostWindow);
    return nullptr;
}
EXPORT std::int32_t SDK_CALL sendToEngine(std::int32_t connectionId, const char* window, const char* line) {
    note("sendToEngine " + std::to_string(connectionId) + " " + text(window) + " " + text(line));
    return 0;
}
EXPORT void SDK_CALL fmmTrap(std::int32_t recordId) {
    note("fmmTrap " + std::to_string(recordId));
}
EXPORT std::int32_t SDK_CALL hideAll() {
    note("hideAll");
    return 0;
}
EXPORT std::int32_t SDK_CALL unload() {
    // Without start the thread is not joinable, and join would throw. The join comes before stop
    // so that anything the conversation sets up at its end, such as further threads, exists when
    // stop ends it; the unload line is written after both.
    if (worker.joinable()) {
        worker.join();
    }
    if (engineScript().stop != nullptr) {
        engineScript().stop();
    }
    note("unload");
    return 0;
}
