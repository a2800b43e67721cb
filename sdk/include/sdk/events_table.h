#pragma once
/// The host's named events as the plug-ins receive them with `addCompPtr` code 313 "events": fire
/// and cancel alerts, subscribe, declare, and the medium's status actions.

#include <cstddef>

#include "sdk/layout.h"
#include "sdk/toolkit_table.h"

namespace sdk {

enum class FireMode : std::int32_t {
    pending = 0,  ///< a pending alert whose id is kept for `cancel`
    now = 1,
};

/// The id of an alert that was never raised.
inline constexpr std::intptr_t kNoAlert = -1;

/// A subscribed event calls back with the toolkit's five arguments: the action code first, the data
/// given at `fire` fourth. `irc`'s DCC prompt handler reads only those two.
using EventCallback = ToolkitCallback;

/// The fourth argument of a status-action call; the host passes three words before it.
struct StatusActionRecord {
    Text medium = nullptr;
    Text label = nullptr;  ///< "Away", "Back", "Do Nothing"
    Text awayText = nullptr;
    std::int32_t reserved = 0;
    std::int32_t automatic = 0;  ///< 1 when the host changes the state by itself
};
SDK_LAYOUT(StatusActionRecord, 20);
SDK_OFFSET(StatusActionRecord, awayText, 8);
SDK_OFFSET(StatusActionRecord, automatic, 16);

using StatusActionCallback = std::intptr_t(SDK_CALL*)(std::intptr_t first, std::intptr_t second,
                                                      std::intptr_t third, const StatusActionRecord* action);

/// The events component's ten slots, in the host's order.
struct EventsTable {
    std::intptr_t(SDK_CALL* fire)(FireMode mode, const char* event, std::intptr_t data,
                                  const char* text) = nullptr;
    void(SDK_CALL* cancel)(std::intptr_t alert) = nullptr;
    void(SDK_CALL* subscribe)(const char* event, EventCallback callback, void* context) = nullptr;
    void(SDK_CALL* declare)(const char* event) = nullptr;
    void(SDK_CALL* registerStatusAction)(const char* medium, const char* label, std::int32_t action,
                                         StatusActionCallback callback, void* context) = nullptr;
    UnusedSlot slot6 = nullptr;
    UnusedSlot slot7 = nullptr;
    UnusedSlot slot8 = nullptr;
    UnusedSlot slot9 = nullptr;
    UnusedSlot slot10 = nullptr;
};
SDK_LAYOUT(EventsTable, 40);

/// How many slots each plug-in keeps of the host's table.
inline constexpr std::size_t kTalkEventSlots = 10;
inline constexpr std::size_t kIrcEventSlots = 7;

/// A plug-in's copy of the events table; every call does nothing while its slot is empty.
class Events {
public:
    /// Copies the first `slots` slots of the host's table.
    void take(const EventsTable* table, std::size_t slots = kTalkEventSlots) {
        if (table == nullptr) {
            return;
        }
        slots_ = {};
        std::memcpy(static_cast<void*>(&slots_), table,
                    (slots < kTalkEventSlots ? slots : kTalkEventSlots) * sizeof(UnusedSlot));
    }
    void clear() { slots_ = {}; }
    bool present() const { return slots_.fire != nullptr; }

    /// The alert id, or -1 without an events table.
    std::intptr_t fire(FireMode mode, const char* event, std::intptr_t data = 0,
                       const char* text = nullptr) const {
        return slots_.fire ? slots_.fire(mode, event, data, text) : kNoAlert;
    }
    template <class Data>
    std::intptr_t fire(FireMode mode, const char* event, const Data* data, const char* text = nullptr) const {
        return fire(mode, event, reinterpret_cast<std::intptr_t>(data), text);
    }
    void cancel(std::intptr_t alert) const {
        if (slots_.cancel) {
            slots_.cancel(alert);
        }
    }
    void subscribe(const char* event, EventCallback callback, void* context) const {
        if (slots_.subscribe) {
            slots_.subscribe(event, callback, context);
        }
    }
    void declare(const char* event) const {
        if (slots_.declare) {
            slots_.declare(event);
        }
    }
    void registerStatusAction(const char* medium, const char* label, std::int32_t action,
                              StatusActionCallback callback, void* context) const {
        if (slots_.registerStatusAction) {
            slots_.registerStatusAction(medium, label, action, callback, context);
        }
    }

private:
    EventsTable slots_{};
};

}  // namespace sdk
