#pragma once
/// Named events: the plug-ins declare them, subscribe to them and fire them (from any thread);
/// pending alerts wait in a list until they are opened or cancelled. Status actions of the media
/// are kept for the Away and Back commands of the main window.

#include "host/relay/relay.h"
#include "sdk/events_table.h"
#include "sdk/message_api.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace host {

using sdk::EventCallback;
using sdk::EventsTable;
using sdk::FireMode;
using sdk::StatusActionCallback;
using sdk::StatusActionRecord;

/// The action code handed to subscribers: 1 when an event is raised or an alert opened.
inline constexpr std::intptr_t kEventRaised = 1;

class EventsComponent : public Component {
public:
    EventsComponent();
    static EventsComponent& instance();
    const EventsTable* table() const { return &table_; }

    /// "events" 222: a host variable by name ("playSounds").
    std::intptr_t request(int code, void* block) override;

    /// Mode 1 runs the subscribers at once on the user-interface thread (later, when fired from
    /// another thread); mode 0 lists a pending alert and answers its id.
    std::intptr_t fire(FireMode mode, const char* event, std::intptr_t data, const char* text);
    void cancel(std::intptr_t id);
    void subscribe(const char* event, EventCallback callback, void* context);
    void declare(const char* event);
    void registerStatusAction(const char* medium, const char* label, int action,
                              StatusActionCallback callback, void* context);

    struct Alert {
        std::intptr_t id;
        std::string event;
        std::string text;
        std::intptr_t data;
    };
    std::vector<Alert> pendingAlerts() const;
    /// Opens a pending alert: its subscribers run and it leaves the list.
    void openAlert(std::intptr_t id);
    /// Runs every status action of this label ("Away", "Back") for every medium.
    void runStatusAction(const std::string& label, const std::string& awayText);
    /// Called when the list of pending alerts changes (on the user-interface thread).
    void setAlertsChanged(std::function<void()> changed) { alertsChanged_ = std::move(changed); }
    /// Fires from other threads are carried to the user-interface thread by this.
    void setMarshal(std::function<void(std::function<void()>)> marshal) { marshal_ = std::move(marshal); }
    void setUiThread(unsigned long id) { uiThread_ = id; }
    /// A plug-in's library is about to be freed: its subscriptions and status actions go.
    void forgetModule(void* module);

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
    void deliver(const std::string& event, std::intptr_t data);

    EventsTable table_{};
    mutable std::mutex mutex_;
    std::vector<std::string> declared_;
    std::vector<Subscription> subscriptions_;
    std::vector<StatusAction> statusActions_;
    std::vector<Alert> alerts_;
    std::intptr_t nextAlert_ = 1;
    unsigned long uiThread_ = 0;
    std::function<void()> alertsChanged_;
    std::function<void(std::function<void()>)> marshal_;
};

}  // namespace host
