/*
 * Carries named events between plug-ins, which call in through a table of plain functions that
 * forward to the shared instance. fire() either lists an alert, which openAlert() delivers later,
 * or delivers the event itself, through the marshal function when another thread fires. One mutex
 * guards the lists, and it is released before subscribers and status actions run, since they may
 * call back into the table. The marshal function and the thread id are outside that lock, so they
 * need to be set before other threads fire.
 */
#include "host/events/events_component.h"

#include "base/ascii.h"
#include "win32/module_code.h"

#include <algorithm>
#include <thread>

#include <windows.h>

namespace host {

namespace {

std::intptr_t SDK_CALL tableFire(FireMode mode, const char* event, std::intptr_t data, const char* text) {
    return EventsComponent::instance().fire(mode, event, data, text);
}
void SDK_CALL tableCancel(std::intptr_t id) {
    EventsComponent::instance().cancel(id);
}
void SDK_CALL tableSubscribe(const char* event, EventCallback callback, void* context) {
    EventsComponent::instance().subscribe(event, callback, context);
}
void SDK_CALL tableDeclare(const char* event) {
    EventsComponent::instance().declare(event);
}
void SDK_CALL tableStatusAction(const char* medium, const char* label, std::int32_t action,
                                StatusActionCallback callback, void* context) {
    EventsComponent::instance().registerStatusAction(medium, label, action, callback, context);
}

}  // namespace

// The functions put in the table go to instance(), not to the object that owns the table, so the
// table of a second object would still act on the shared one.
EventsComponent::EventsComponent() {
    table_.fire = tableFire;
    table_.cancel = tableCancel;
    table_.subscribe = tableSubscribe;
    table_.declare = tableDeclare;
    table_.registerStatusAction = tableStatusAction;
}

EventsComponent& EventsComponent::instance() {
    static EventsComponent component;
    return component;
}

std::intptr_t EventsComponent::request(int code, void* block) {
    if (code == static_cast<int>(sdk::EventsCode::hostVariable) && block != nullptr) {
        const auto* query = static_cast<const sdk::HostVariableRequest*>(block);
        // Sounds are always on: nothing in the host turns them off.
        if (query->name != nullptr && base::equalsFolded(query->name, "playSounds")) {
            return 1;
        }
    }
    return 0;
}

// Answers the new alert's id (counted from 1) for a pending event, 0 for one delivered or handed
// over, and -1 for a null name. `text` matters to alerts only, where the event's name stands in
// for a null one.
std::intptr_t EventsComponent::fire(FireMode mode, const char* event, std::intptr_t data, const char* text) {
    if (event == nullptr) {
        return -1;
    }
    const std::string name = event;
    if (mode == FireMode::pending) {
        std::intptr_t id = 0;
        {
            // Taking the number and storing the alert under one lock keeps two threads from
            // getting the same id. The lock ends before the change notice, because a handler that
            // calls pendingAlerts() locks the same mutex.
            const std::lock_guard lock(mutex_);
            id = nextAlert_++;
            alerts_.push_back({id, name, text != nullptr ? text : name, data});
        }
        if (alertsChanged_) {
            if (marshal_) {
                marshal_(alertsChanged_);
            } else {
                alertsChanged_();
            }
        }
        return id;
    }
    // With no marshal function set, delivery runs on whichever thread fires.
    if (marshal_ && ::GetCurrentThreadId() != uiThread_) {
        // Subscribers run on the user-interface thread, whoever fires.
        marshal_([this, name, data] { deliver(name, data); });
    } else {
        deliver(name, data);
    }
    return 0;
}

void EventsComponent::cancel(std::intptr_t id) {
    {
        const std::lock_guard lock(mutex_);
        std::erase_if(alerts_, [&](const Alert& alert) { return alert.id == id; });
    }
    if (alertsChanged_) {
        alertsChanged_();
    }
}

void EventsComponent::subscribe(const char* event, EventCallback callback, void* context) {
    if (event != nullptr && callback != nullptr) {
        const std::lock_guard lock(mutex_);
        // Duplicates are kept: a callback subscribed twice to an event runs twice each time it is
        // delivered.
        subscriptions_.push_back({event, callback, context});
    }
}

void EventsComponent::forgetModule(void* module) {
    const auto library = static_cast<HMODULE>(module);
    const std::lock_guard lock(mutex_);
    // Entries are matched by the library their callback's code lies in, so plug-ins need not sign
    // off one by one. An entry left behind would call into a library that is gone.
    std::erase_if(subscriptions_,
                  [&](const Subscription& s) { return win32::isCodeOf(library, s.callback); });
    std::erase_if(statusActions_,
                  [&](const StatusAction& a) { return win32::isCodeOf(library, a.callback); });
}

void EventsComponent::declare(const char* event) {
    if (event == nullptr) {
        return;
    }
    const std::lock_guard lock(mutex_);
    if (std::none_of(declared_.begin(), declared_.end(),
                     [&](const std::string& d) { return base::equalsFolded(d, event); })) {
        declared_.emplace_back(event);
    }
}

void EventsComponent::registerStatusAction(const char* medium, const char* label, int action,
                                           StatusActionCallback callback, void* context) {
    if (medium != nullptr && label != nullptr && callback != nullptr) {
        const std::lock_guard lock(mutex_);
        statusActions_.push_back({medium, label, action, callback, context});
    }
}

std::vector<EventsComponent::Alert> EventsComponent::pendingAlerts() const {
    const std::lock_guard lock(mutex_);
    return alerts_;
}

// The alert leaves the list before its subscribers run, so opening the same id again, even from
// one of them, finds nothing. An unknown id returns without a change notice.
void EventsComponent::openAlert(std::intptr_t id) {
    Alert alert{};
    {
        const std::lock_guard lock(mutex_);
        const auto found =
            std::find_if(alerts_.begin(), alerts_.end(), [&](const Alert& a) { return a.id == id; });
        if (found == alerts_.end()) {
            return;
        }
        alert = *found;
        alerts_.erase(found);
    }
    deliver(alert.event, alert.data);
    if (alertsChanged_) {
        alertsChanged_();
    }
}

// Calls a copy of the matching subscriptions with the mutex released. A subscriber may itself
// subscribe or fire, which would lock the mutex a second time on this thread and could move the
// vector under the loop. A subscription added meanwhile first counts for the next delivery.
void EventsComponent::deliver(const std::string& event, std::intptr_t data) {
    std::vector<Subscription> matching;
    {
        const std::lock_guard lock(mutex_);
        for (const Subscription& subscription : subscriptions_) {
            if (base::equalsFolded(subscription.event, event)) {
                matching.push_back(subscription);
            }
        }
    }
    for (const Subscription& subscription : matching) {
        subscription.callback(kEventRaised, event.c_str(), event.c_str(), data, subscription.context);
    }
}

void EventsComponent::runStatusAction(const std::string& label, const std::string& awayText) {
    std::vector<StatusAction> actions;
    {
        const std::lock_guard lock(mutex_);
        // Copied for the same reason as in deliver(): the callbacks run without the lock.
        actions = statusActions_;
    }
    for (const StatusAction& action : actions) {
        if (!base::equalsFolded(action.label, label)) {
            continue;
        }
        // The record points into the local `actions` and into `awayText`, so its strings are good
        // only until the callback returns.
        StatusActionRecord record{action.medium.c_str(), action.label.c_str(), awayText.c_str(), 0, 0};
        action.callback(0, 0, action.action, &record);
    }
}

}  // namespace host
