#pragma once
/// The relay between the plug-ins: engine events and nick-list changes go to the message-window
/// plug-in and their records back to the engine; component requests go by target and instance
/// to a plug-in or to one of the host's own components. Any call may nest: a plug-in called here
/// may send a request that comes back through the relay before the first call returns.

#include "sdk/event_record.h"
#include "sdk/host_request.h"
#include "sdk/nick_list.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace host {

using sdk::EventRecord;
using sdk::HostRequest;
using sdk::NickListOperation;
using sdk::NickRecord;
using sdk::NickRenamePair;

/// A loaded plug-in as the relay sees it: its type ("talk", "connect") and instance number, and
/// its `addCompPtr`.
class PluginPort {
public:
    virtual ~PluginPort() = default;
    virtual std::string_view dllType() const = 0;
    virtual int instance() const = 0;
    virtual std::intptr_t request(int code, void* block) = 0;
};

/// The message-window plug-in's inbound side.
class TalkPort : public PluginPort {
public:
    virtual void addStuff(const EventRecord& event) = 0;
    virtual void addPtr(int connectionId, int kind, void* record) = 0;
};

/// The engine's side: it takes back each record id the host received.
class EnginePort : public PluginPort {
public:
    virtual void fmmTrap(int recordId) = 0;
};

/// One of the host's own components ("list", "buddy", "toolkit", "events", "dcc", "velloran").
class Component {
public:
    virtual ~Component() = default;
    virtual std::intptr_t request(int code, void* block) = 0;
};

class Relay {
public:
    /// Media are a list: the engine is the one whose events are relayed, further media only
    /// receive requests.
    void addPlugin(PluginPort& plugin);
    void removePlugin(const PluginPort& plugin);
    void setTalk(TalkPort* talk) { talk_ = talk; }
    void setEngine(EnginePort* engine) { engine_ = engine; }
    void addComponent(std::string name, Component& component);

    /// Runs after every relayed call has returned (the toolkit's deferred window notices).
    void setSettle(std::function<void()> settle) { settle_ = std::move(settle); }

    /// WM_USER+20: the event to `addStuff`, then its id back to the engine.
    void relayEvent(const EventRecord& event);
    /// WM_USER+21: the operation to `addPtr`, then both ids back to the engine.
    void relayNickList(const NickListOperation& operation, void* record);
    /// WM_USER+80: the answer of the target; 0 when nothing takes the target.
    std::intptr_t route(const HostRequest& frame, void* block);

private:
    void settle();

    std::vector<PluginPort*> plugins_;
    std::map<std::string, Component*, std::less<>> components_;
    TalkPort* talk_ = nullptr;
    EnginePort* engine_ = nullptr;
    std::function<void()> settle_;
};

/// Fills a request frame for a target name, which is cut to fit; tests and further media use names
/// that no `sdk::Component` has.
HostRequest makeRequest(std::string_view target, int code, int instance = sdk::kHostInstance);

}  // namespace host
