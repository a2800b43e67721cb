#pragma once
/// The identification service that IRC servers ask while a user connects: one request line per
/// connection, answered with the user id and system name the user configured. Many clients are
/// served at once, each with its own deadline, so a client that sends nothing holds up nobody.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

/// The longest request line read; a client that sends more without a line end is not answered.
inline constexpr std::size_t kMaxIdentRequest = 1024;
/// How many clients are served at once; a further one takes the place of the oldest.
inline constexpr std::size_t kMaxIdentClients = 32;
/// How long a client has for its request line: servers ask at once.
inline constexpr std::chrono::milliseconds kIdentClientWait{std::chrono::seconds(10)};

struct IdentIdentity {
    std::string system = "UNIX";
    std::string userId = "vellouser";
};

/// The answer to a request line: the request without its line end, " : USERID : ", the system,
/// " : ", the user id and CR LF.
std::string identReply(std::string_view request, const IdentIdentity& identity);

/// The clients being served, by a key of the caller's (its socket). A client is done, and
/// forgotten, once it has been answered, has sent too much, or its deadline has passed.
class IdentClients {
public:
    using Key = std::uintptr_t;
    using Clock = std::chrono::steady_clock;

    explicit IdentClients(IdentIdentity identity, std::size_t limit = kMaxIdentClients,
                          std::chrono::milliseconds wait = kIdentClientWait)
        : identity_(std::move(identity)), limit_(limit), wait_(wait) {}

    /// A new client; gives the one that must go to make room for it, the oldest, when all places are
    /// taken.
    std::optional<Key> admit(Key key, Clock::time_point now);

    struct Fed {
        enum class Outcome { Waiting, Answer, Drop } outcome = Outcome::Waiting;
        std::string reply;
    };
    /// Bytes that arrived from a client: its reply once its line is whole (the client is then done),
    /// `Drop` for a client that sent too much or is not known.
    Fed feed(Key key, std::string_view bytes);
    /// The client went, or was closed by the caller.
    void remove(Key key);
    /// Forgets and gives the clients whose deadline has passed.
    std::vector<Key> expire(Clock::time_point now);

    std::vector<Key> keys() const;
    std::size_t size() const { return clients_.size(); }

private:
    struct Client {
        Clock::time_point deadline;
        std::uint64_t order = 0;
        std::string received;
    };

    IdentIdentity identity_;
    std::size_t limit_;
    std::chrono::milliseconds wait_;
    std::uint64_t admitted_ = 0;
    std::map<Key, Client> clients_;
};

/// The port the identd server binds, from the text of its setting; none for a text that is not a
/// port number.
std::optional<std::uint16_t> identPort(std::string_view text);

}  // namespace irc
