#pragma once
/// The engine's `HostPort` over the records of sdk/: events as `EventRecord`s (WM_USER+20), nick-list
/// changes as a `NickListOperation` with its `NickRecord` or `NickRenamePair` (WM_USER+21), and the
/// engine's requests to "talk" and "buddy" (WM_USER+80). This is the one store of the records the
/// host holds: each stays alive, with its texts, until the host gives its id back through
/// `release`; ids are found without walking, and the engine counts them.
///
/// A post the host's queue refuses is kept and posted again, in order, before anything newer; while
/// such records wait the bridge reports itself congested and the engine reads no more from its
/// servers. No event is lost.

#include "irc/engine/bridge/window_sink.h"
#include "irc/engine/host_port.h"
#include "irc/engine/plugin_dialogs.h"

#include "sdk/buddy_records.h"
#include "sdk/event_record.h"
#include "sdk/host_request.h"
#include "sdk/nick_list.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace irc {

class HostBridge final : public HostPort {
public:
    HostBridge(WindowSink& window, sdk::RequestPort& requests, PluginDialogs& dialogs);

    void event(int recordId, const HostEvent& event, Delivery delivery) override;
    void nickList(int headerId, int recordId, const NickListChange& change, Delivery delivery) override;
    void namesList(const NamesBatch& batch) override;
    int openQueryWindow(const QueryWindowOpen& request) override;
    void awayState(int connectionId, bool cleared) override;
    void attachMenu(const MenuAttach& request, bool toContactList) override;
    void connectionStatus(int connectionId, const std::string& host, BuddyStatus status) override;
    bool congested() override;
    void contactReport(const ContactReport& report) override;
    void addContact(const std::string& contactText, const std::string& nick) override;

    /// The host is done with a record id; -1 and unknown ids change nothing.
    void release(int recordId);
    /// The shutdown: nothing more reaches the host. Records already handed over stay alive until
    /// their ids come back or the library ends, since the host may still hold them in its queue.
    void close() { closed_.store(true); }
    bool closed() const { return closed_.load(); }
    void clear();
    std::size_t heldRecords() const;

private:
    struct Kept;
    struct Post {
        sdk::HostMessage message;
        std::intptr_t wParam;
        std::intptr_t lParam;
    };

    void keep(int id, std::shared_ptr<Kept> kept);
    /// Posts what waits; false while the host still refuses. Called with `mutex_` held.
    bool flushLocked();
    void deliver(Post post, Delivery delivery);

    WindowSink& window_;
    sdk::HostSender requests_;
    PluginDialogs& dialogs_;
    mutable std::mutex mutex_;  ///< the posts that wait; held while one is posted, to keep the order
    std::deque<Post> waiting_;
    /// The records the host holds, under a lock of their own: the host's thread gives ids back
    /// without waiting for a post of the engine's thread to get through.
    mutable std::mutex recordsMutex_;
    std::unordered_map<int, std::shared_ptr<Kept>> records_;
    std::atomic<bool> closed_{false};
};

/// The status object the host is handed for a state: made once, freed with the plug-in.
const sdk::StatusObject* statusObject(BuddyStatus status);

}  // namespace irc
