#pragma once
/// Named events: the plug-ins declare them, subscribe to them and fire them (from any thread);
/// pending alerts wait in a list until they are opened or cancelled. Status actions of the media
/// are kept for the Away and Back commands of the main window.

#include "host/relay/relay.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace host {

#define EVENTS_CALL __cdecl

using EventCallback = std::intptr_t(EVENTS_CALL*)(std::intptr_t action, const char* event, void* data,
                                                  void* context);
using StatusActionCallback = std::intptr_t(EVENTS_CALL*)(std::intptr_t, std::intptr_t, std::intptr_t,
                                                         void* record);

/// The record a status action receives in its fourth argument.
struct StatusActionRecord {
    const char* medium;
    const char* label;
    const char* awayText;
    std::int32_t unused;
    std::int32_t automatic;
};

struct EventsTable {
    int(EVENTS_CALL* fire)(int mode, const char* event, void* data, const char* text);
    void(EVENTS_CALL* cancel)(int id);
    void(EVENTS_CALL* subscribe)(const char* event, EventCallback callback, void* context);
    void(EVENTS_CALL* declare)(const char* event);
    void(EVENTS_CALL* registerStatusAction)(const char* medium, const char* label, int action,
                                            StatusActionCallback callback, void* context);
    void* unused[5];
};

enum class FireMode : int { pendingAlert = 0, now = 1 };
/// The action code handed to subscribers: 1 when an event is raised or an alert opened.
inline constexpr std::intptr_t kEventRaised = 1;

class EventsComponent : public Component {
public:
    EventsComponent();
    static EventsComponent& instance();
    const EventsTable* table() const { return &table_; }

    /// "events" 222: a host variable by name ("playSounds").
    std::intptr_t request(int code, void* block) override;

    int fire(int mode, const char* event, void* data, const char* text);
    void cancel(int id);
    void subscribe(const char* event, EventCallback callback, void* context);
    void declare(const char* event);
    void registerStatusAction(const char* medium, const char* label, int action,
                              StatusActionCallback callback, void* context);

    struct Alert {
        int id;
        std::string event;
        std::string text;
        void* data;
    };
    std::vector<Alert> pendingAlerts() const;
    /// Opens a pending alert: its subscribers run and it leaves the list.
    void openAlert(int id);
    /// Runs every status action of this label ("Away", "Back") for every medium.
    void runStatusAction(const std::string& label, const std::string& awayText);
    /// Called when the list of pending alerts changes (on the user-interface thread).
    void setAlertsChanged(std::function<void()> changed) { alertsChanged_ = std::move(changed); }
    /// Fires from other threads are carried to the user-interface thread by this.
    void setMarshal(std::function<void(std::function<void()>)> marshal) { marshal_ = std::move(marshal); }
    void setPlaySounds(bool on) { playSounds_ = on; }
    void setUiThread(unsigned long id) { uiThread_ = id; }

private:
    struct Subscription {
        std::string event;
        EventCallback callback;
        void* context;
    };
    struct StatusAction {
        std::string medium;
        std::string label;
        int action;
        StatusActionCallback callback;
        void* context;
    };
    void deliver(const std::string& event, void* data);

    EventsTable table_{};
    mutable std::mutex mutex_;
    std::vector<std::string> declared_;
    std::vector<Subscription> subscriptions_;
    std::vector<StatusAction> statusActions_;
    std::vector<Alert> alerts_;
    int nextAlert_ = 1;
    bool playSounds_ = true;
    unsigned long uiThread_ = 0;
    std::function<void()> alertsChanged_;
    std::function<void(std::function<void()>)> marshal_;
};

}  // namespace host
