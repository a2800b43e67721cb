#pragma once
/// The host's toolkit as `talk` receives it with `addCompPtr` code 313 "toolkit": skinned windows
/// made from templates, control messages, event handlers and `talk`'s own control types.

#include "sdk/layout.h"

namespace sdk {

struct WindowDescription;
struct CreatedWindow;

/// The window id that addresses the toolkit itself rather than one of its windows.
inline constexpr std::int32_t kToolkitItself = -1;
/// The handle of a handler chain before its first registration.
inline constexpr std::intptr_t kNoHandlerChain = -1;

/// What the toolkit calls for a handler, a control type or a subscribed event: (window, control id
/// or action code; control or type name; event name; data; context). "onContextMenu" answers a
/// menu root, so the result is pointer-wide.
using ToolkitCallback = std::intptr_t(SDK_CALL*)(std::intptr_t first, const char* name, const char* event,
                                                 std::intptr_t data, void* context);

using UnusedSlot = void(SDK_CALL*)();

/// The toolkit's seven slots, in the host's order.
struct ToolkitTable {
    CreatedWindow*(SDK_CALL* createWindow)(CreatedWindow* answer,
                                           const WindowDescription* description) = nullptr;
    UnusedSlot slot2 = nullptr;
    std::intptr_t(SDK_CALL* sendControlMessage)(std::int32_t window, const char* control, const char* verb,
                                                std::intptr_t argument) = nullptr;
    std::intptr_t(SDK_CALL* registerHandler)(std::int32_t window, const char* control, const char* event,
                                             ToolkitCallback callback, void* context,
                                             std::intptr_t previous) = nullptr;
    std::intptr_t(SDK_CALL* registerControlType)(const char* type, std::int32_t flag,
                                                 ToolkitCallback callback, void* context) = nullptr;
    void(SDK_CALL* unregisterHandler)(std::intptr_t handle) = nullptr;
    UnusedSlot slot7 = nullptr;
};
SDK_LAYOUT(ToolkitTable, 28);

/// A plug-in's copy of the toolkit; every call does nothing while its slot is empty.
class Toolkit {
public:
    void take(const ToolkitTable* table) {
        if (table != nullptr) {
            slots_ = *table;
        }
    }
    void clear() { slots_ = {}; }
    bool present() const { return slots_.sendControlMessage != nullptr; }
    const ToolkitTable& slots() const { return slots_; }

    /// The toolkit's answer, or null without a toolkit.
    CreatedWindow* createWindow(CreatedWindow& answer, const WindowDescription& description) const {
        return slots_.createWindow ? slots_.createWindow(&answer, &description) : nullptr;
    }
    std::intptr_t send(std::int32_t window, const char* control, const char* verb,
                       std::intptr_t argument = 0) const {
        return slots_.sendControlMessage ? slots_.sendControlMessage(window, control, verb, argument) : 0;
    }
    std::intptr_t send(std::int32_t window, const char* control, const char* verb,
                       const void* argument) const {
        return send(window, control, verb, reinterpret_cast<std::intptr_t>(argument));
    }
    /// The chain's new handle; the chain stays as it was without a toolkit.
    std::intptr_t registerHandler(std::int32_t window, const char* control, const char* event,
                                  ToolkitCallback callback, void* context, std::intptr_t previous) const {
        return slots_.registerHandler
                   ? slots_.registerHandler(window, control, event, callback, context, previous)
                   : previous;
    }
    std::intptr_t registerControlType(const char* type, std::int32_t flag, ToolkitCallback callback,
                                      void* context) const {
        return slots_.registerControlType ? slots_.registerControlType(type, flag, callback, context) : 0;
    }
    void unregisterHandler(std::intptr_t handle) const {
        if (slots_.unregisterHandler) {
            slots_.unregisterHandler(handle);
        }
    }

private:
    ToolkitTable slots_{};
};

}  // namespace sdk
