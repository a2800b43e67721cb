/*
 * Ages out the remembered CTCP requests and keeps the list of query windows, both in small vectors
 * searched in order. New entries go to the front, so a search meets the newest first.
 */
#include "irc/engine/state/ctcp_requests.h"

#include "base/ascii.h"

#include <algorithm>

namespace irc {

// Exactly the lifetime is still kept: a request sent at 100 stays at 130 and goes at 131.
void CtcpRequests::expire(std::int64_t now) {
    std::erase_if(requests_,
                  [&](const CtcpRequest& request) { return now - request.sent > kCtcpRequestLifetime; });
}

QueryWindow* QueryWindows::find(int connectionId, const std::string& nick) {
    for (QueryWindow& window : windows_) {
        if (window.connectionId == connectionId && base::equalsFolded(window.nick, nick)) {
            return &window;
        }
    }
    return nullptr;
}

QueryWindow* QueryWindows::findById(int windowId) {
    for (QueryWindow& window : windows_) {
        if (window.windowId == windowId) {
            return &window;
        }
    }
    return nullptr;
}

// Inserting at the front shifts the other windows, so pointers and references from earlier calls
// must not be used after this one.
QueryWindow& QueryWindows::add(int connectionId, const std::string& nick, int windowId) {
    windows_.insert(windows_.begin(), QueryWindow{connectionId, nick, windowId});
    return windows_.front();
}

void QueryWindows::remove(int connectionId, const std::string& nick) {
    std::erase_if(windows_, [&](const QueryWindow& window) {
        return window.connectionId == connectionId && base::equalsFolded(window.nick, nick);
    });
}

}  // namespace irc
