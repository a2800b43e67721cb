/*
 * Passes engine events, nick-list changes and component requests between ports that the relay
 * holds as plain pointers, so the callers must keep each port alive until it is taken out. For
 * events and nick lists, talk is served first and the ids go back to the engine afterwards.
 * Requests look for a host component first and turn to the plug-ins when none has that name. All
 * three paths end in settle, which may run only once the port calls have returned.
 */
#include "host/relay/relay.h"

#include "base/ascii.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

constexpr std::string_view kMediumType = sdk::componentName(sdk::Component::connect);

// A target that fills the whole array has no terminator, so the length stops at the array's size.
std::string_view targetOf(const HostRequest& frame) {
    return {frame.target, ::strnlen(frame.target, sizeof frame.target)};
}

}  // namespace

void Relay::addPlugin(PluginPort& plugin) {
    plugins_.push_back(&plugin);
}

void Relay::removePlugin(const PluginPort& plugin) {
    std::erase(plugins_, &plugin);
    // The shortcut pointers are cleared together with the list entry, otherwise the next event
    // would still be sent to the removed plug-in.
    if (talk_ == &plugin) {
        talk_ = nullptr;
    }
    if (engine_ == &plugin) {
        engine_ = nullptr;
    }
}

void Relay::addComponent(std::string name, Component& component) {
    // Keys are folded here because route folds the target before its lookup. A second component of
    // the same name replaces the first.
    components_[base::toAsciiLower(name)] = &component;
}

void Relay::relayEvent(const EventRecord& event) {
    if (talk_ != nullptr) {
        talk_->addStuff(event);
    }
    if (engine_ != nullptr) {
        engine_->fmmTrap(event.recordId);
    }
    settle();
}

void Relay::relayNickList(const NickListOperation& operation, void* record) {
    // talk may give the record back itself, and the engine frees it once both ids are back: its id
    // is read while it is certainly alive. A second return of an id is ignored by the engine.
    int recordId = sdk::kNoRecordId;
    if (record != nullptr) {
        // The untyped pointer is a pair for a rename and a single record otherwise, so the change
        // must be tested before the cast.
        recordId = operation.change == sdk::NickChange::rename
                       ? static_cast<const NickRenamePair*>(record)->recordId
                       : static_cast<const NickRecord*>(record)->recordId;
    }
    if (talk_ != nullptr) {
        talk_->addPtr(operation.connectionId, static_cast<int>(operation.change), record);
    }
    if (engine_ != nullptr) {
        engine_->fmmTrap(operation.recordId);
        if (recordId != sdk::kNoRecordId) {
            engine_->fmmTrap(recordId);
        }
    }
    settle();
}

std::intptr_t Relay::route(const HostRequest& frame, void* block) {
    const std::string target = base::toAsciiLower(targetOf(frame));
    std::intptr_t answer = 0;
    if (const auto component = components_.find(target); component != components_.end()) {
        answer = component->second->request(frame.code, block);
    } else {
        const bool medium = target == kMediumType;
        // A copy: a request may load or unload a plug-in while it runs.
        const std::vector<PluginPort*> plugins = plugins_;
        bool delivered = false;
        for (PluginPort* plugin : plugins) {
            // An earlier request in this loop may have removed the plug-in, so its pointer is
            // looked up in the live list before anything is called through it.
            if (std::find(plugins_.begin(), plugins_.end(), plugin) == plugins_.end() ||
                !base::equalsFolded(plugin->dllType(), target)) {
                continue;
            }
            // The instance number matters for media alone; a plug-in of another type is found by
            // its type.
            if (medium && frame.instance != sdk::kAnyInstance && plugin->instance() != frame.instance) {
                continue;
            }
            const std::intptr_t result = plugin->request(frame.code, block);
            // The first nonzero answer is kept while the rest are still asked: media answering 0,
            // 5 and 7 to a request for any instance give 5.
            if (!delivered || answer == 0) {
                answer = result;
            }
            delivered = true;
            if (!medium || frame.instance != sdk::kAnyInstance) {
                break;
            }
        }
    }
    settle();
    return answer;
}

void Relay::settle() {
    // Calling an empty std::function throws, so a relay without a settle callback skips it.
    if (settle_) {
        settle_();
    }
}

HostRequest makeRequest(std::string_view target, int code, int instance) {
    HostRequest frame{};
    sdk::copyName(frame.target, target);
    frame.code = code;
    frame.instance = instance;
    return frame;
}

}  // namespace host
