#pragma once
/// The records the toolkit exchanges with the plug-ins, at the width of the build. Kept here until
/// the shared record headers carry them.

#include "host/xml/xml_tree.h"

#include <windows.h>

#include <cstdint>

namespace host {

#define TOOLKIT_CALL __cdecl

/// A handler of a window, control or control type: (first word, control name, event, data,
/// context) -> result.
using ToolkitCallback = std::intptr_t(TOOLKIT_CALL*)(std::intptr_t first, const char* control,
                                                     const char* event, std::intptr_t data, void* context);

/// The description of a window to create; words not named are 0.
struct WindowCreationRecord {
    std::int32_t word0;
    std::int32_t word1;
    const char* mediumName;
    const char* templateName;
    std::int32_t minusOne;
    std::int32_t word5;
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
    char* containerName;
    std::int32_t words11to15[5];
    std::int32_t queryFlag;
    std::int32_t visible;
    std::int32_t word18;
    std::int32_t alwaysOnTop;
    std::int32_t one;
    std::int32_t words21to23[3];
    const char* title;
    std::int32_t transparency;
    std::int32_t words26to28[3];
};

/// The answer to a window creation: 32 words, the new window's id in word 29.
struct WindowCreationAnswer {
    std::int32_t words[32];
};
inline constexpr int kAnswerWindowId = 29;

/// Handed to a plug-in's control type with "create".
struct ControlCreationRecord {
    HWND parent;
    std::intptr_t reserved;
    std::int32_t window;
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
    const XmlNode* element;
    const char* name;
    std::int32_t reserved9;
    std::int32_t reserved10;
    std::int32_t visible;
};

/// The argument of "createControl".
struct ControlDescription {
    std::int32_t words0to2[3];
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
    std::int32_t word7;
    const char* name;
    const char* type;
    const char* templateName;
    std::int32_t one;
};

/// The argument of "setSlide" and "setSlideByFile".
struct SlideRequest {
    const char* first;
    const char* second;
    std::int32_t delayMs;
    std::int32_t byFile;
};

/// The context of an "onTimer" registration and the argument of "stopTimer".
struct TimerRegistration {
    std::int32_t intervalMs;
    std::int32_t timerId;
    std::int32_t repeat;
    void* userData;
};

/// The argument of "addMenuItem".
struct MenuItemBlock {
    const char* label;
    struct MenuNode* node;
    std::int32_t position;
    std::int32_t word3;
    std::int32_t word4;
};

using MenuCallback = std::intptr_t(TOOLKIT_CALL*)(std::intptr_t, std::intptr_t, const char* event,
                                                  MenuNode* node, void* data);

enum class MenuKind : std::int32_t { item = 0, separator = 1, submenu = 2, root = 4 };

/// One entry of a menu chain.
struct MenuNode {
    std::int32_t reserved0;
    std::int32_t id;
    std::int32_t reserved2;
    MenuKind kind;
    std::int32_t reserved4;
    std::int32_t disabled;
    std::int32_t depth;
    char* icon;
    char* text;
    char* secondText;
    void* data;
    std::int32_t reserved11;
    MenuNode* children;
    MenuNode* next;
    MenuCallback callback;
};

/// The toolkit's function table as the plug-ins receive it.
struct ToolkitTable {
    WindowCreationAnswer*(TOOLKIT_CALL* createWindow)(WindowCreationAnswer* answer,
                                                      const WindowCreationRecord* record);
    void* unused2;
    std::intptr_t(TOOLKIT_CALL* sendControlMessage)(int window, const char* control, const char* verb,
                                                    std::intptr_t argument);
    int(TOOLKIT_CALL* registerHandler)(int window, const char* control, const char* event,
                                       ToolkitCallback callback, void* context, int previous);
    int(TOOLKIT_CALL* registerControlType)(const char* type, int flag, ToolkitCallback callback,
                                           void* context);
    void(TOOLKIT_CALL* unregisterHandler)(int handle);
    void* unused7;
};

}  // namespace host
