#pragma once
/// The user's own CTCP requests, kept for a while so that a peer's reply can be matched and shown.

#include <cstdint>
#include <string>
#include <vector>

namespace irc {

struct CtcpRequest {
    int connectionId = 0;
    std::int64_t sent = 0;
    std::string type;
    std::string target;
};

/// A request older than this is forgotten.
inline constexpr std::int64_t kCtcpRequestLifetime = 30;

class CtcpRequests {
public:
    void add(CtcpRequest request) { requests_.insert(requests_.begin(), std::move(request)); }
    /// Newest first.
    std::vector<CtcpRequest>& entries() { return requests_; }
    void expire(std::int64_t now);
    void clear() { requests_.clear(); }

private:
    std::vector<CtcpRequest> requests_;
};

/// Query windows the host has opened, by connection and folded nick.
struct QueryWindow {
    int connectionId = 0;
    std::string nick;
    int windowId = -1;
};

class QueryWindows {
public:
    QueryWindow* find(int connectionId, const std::string& nick);
    QueryWindow* findById(int windowId);
    QueryWindow& add(int connectionId, const std::string& nick, int windowId);
    void remove(int connectionId, const std::string& nick);

private:
    std::vector<QueryWindow> windows_;
};

}  // namespace irc
