/*
 * Keeps the partial request line of each waiting client and turns a completed one into its reply.
 * A client enters through admit, feed gathers its bytes until a line feed arrives, and it leaves
 * by being answered, dropped, removed, expired or evicted. Sockets and the clock stay with the
 * caller, who passes in keys, bytes and the time and has to act on the keys and outcomes returned.
 */
#include "irc/engine/services/identd.h"

#include "base/ascii.h"

#include <algorithm>

namespace irc {

std::string identReply(std::string_view request, const IdentIdentity& identity) {
    // Only the line end that is there is cut, so a request ending in a lone line feed keeps its digits.
    if (!request.empty() && request.back() == '\n') {
        request.remove_suffix(1);
    }
    if (!request.empty() && request.back() == '\r') {
        request.remove_suffix(1);
    }
    return std::string(request) + " : USERID : " + identity.system + " : " + identity.userId + "\r\n";
}

std::optional<IdentClients::Key> IdentClients::admit(Key key, Clock::time_point now) {
    std::optional<Key> evicted;
    // Admitting a key already present restarts that client in place and evicts nobody. The empty
    // check keeps min_element from returning end when the limit is 0, so one client is still
    // admitted then.
    if (!clients_.contains(key) && clients_.size() >= limit_ && !clients_.empty()) {
        const auto oldest =
            std::min_element(clients_.begin(), clients_.end(),
                             [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
        evicted = oldest->first;
        clients_.erase(oldest);
    }
    clients_.insert_or_assign(key, Client{.deadline = now + wait_, .order = ++admitted_, .received = {}});
    return evicted;
}

IdentClients::Fed IdentClients::feed(Key key, std::string_view bytes) {
    const auto found = clients_.find(key);
    if (found == clients_.end()) {
        return {.outcome = Fed::Outcome::Drop};
    }
    std::string& received = found->second.received;
    // Only what the line may still hold is kept: a client cannot make the buffer grow.
    const std::size_t room = kMaxIdentRequest + 1 - received.size();
    // The extra byte in room is for the line feed: 1024 bytes and then a line feed are answered,
    // while a 1025th byte that is not a line feed drops the client. A waiting buffer holds at most
    // 1024 bytes, so room is at least 1.
    const std::size_t end = bytes.substr(0, room).find('\n');
    if (end != std::string_view::npos) {
        received.append(bytes.substr(0, end + 1));
        Fed fed{.outcome = Fed::Outcome::Answer, .reply = identReply(received, identity_)};
        clients_.erase(found);
        return fed;
    }
    received.append(bytes.substr(0, room));
    if (received.size() > kMaxIdentRequest) {
        clients_.erase(found);
        return {.outcome = Fed::Outcome::Drop};
    }
    return {};
}

void IdentClients::remove(Key key) {
    clients_.erase(key);
}

std::vector<IdentClients::Key> IdentClients::expire(Clock::time_point now) {
    std::vector<Key> expired;
    for (auto at = clients_.begin(); at != clients_.end();) {
        if (at->second.deadline <= now) {
            expired.push_back(at->first);
            at = clients_.erase(at);
        } else {
            ++at;
        }
    }
    return expired;
}

std::vector<IdentClients::Key> IdentClients::keys() const {
    std::vector<Key> keys;
    keys.reserve(clients_.size());
    for (const auto& [key, client] : clients_) {
        keys.push_back(key);
    }
    return keys;
}

std::optional<std::uint16_t> identPort(std::string_view text) {
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char c : text) {
        if (!base::isAsciiDigit(c)) {
            return std::nullopt;
        }
        // Five digits reach 99999 at most, so value cannot overflow before the range check;
        // "00080" passes as 80.
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace irc
