#pragma once

#include "support/expectation.h"
#include "support/wait_for.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

namespace detail {
struct ScriptedConnectionState;
}

/// One client's connection to a `ScriptedServer`: the test plays the server's side of it line by
/// line. Lines from the client are cut at LF, with a CR before it removed.
class ScriptedConnection {
public:
    explicit ScriptedConnection(std::shared_ptr<detail::ScriptedConnectionState> state);
    ~ScriptedConnection();

    /// Waits until the client has sent exactly `line`, skipping the lines before it; the next
    /// expectation looks only at what came after. On a timeout it fails the test, listing every line
    /// received and any unfinished one.
    std::optional<MatchedLine> expect(std::string_view line,
                                      std::chrono::milliseconds timeout = kDefaultTimeout,
                                      CallSite where = {});
    /// As `expect`, for a line that starts with `prefix`.
    std::optional<MatchedLine> expectPrefix(std::string_view prefix,
                                            std::chrono::milliseconds timeout = kDefaultTimeout,
                                            CallSite where = {});
    /// As `expect`, for a line that the regular expression `pattern` matches as a whole; the
    /// result holds its groups.
    std::optional<MatchedLine> expectMatch(std::string_view pattern,
                                           std::chrono::milliseconds timeout = kDefaultTimeout,
                                           CallSite where = {});
    /// Waits until the client has closed its side.
    bool expectClosed(std::chrono::milliseconds timeout = kDefaultTimeout, CallSite where = {});

    /// Sends `line` followed by CR LF.
    void send(std::string_view line, CallSite where = {});
    /// Sends the bytes exactly as given.
    void sendRaw(std::string_view bytes, CallSite where = {});
    /// Sends the start of a line without its end, so that the client holds an unfinished line until
    /// a later `send` completes it.
    void stallMidLine(std::string_view head, CallSite where = {}) { sendRaw(head, where); }
    /// Closes the connection from the server's side.
    void disconnect();
    /// Resets the connection from the server's side, as a server that crashed would.
    void reset();

    /// Every complete line the client has sent so far.
    std::vector<std::string> received() const;
    /// What the client has sent after its last LF.
    std::string unfinishedLine() const;
    /// The connection has ended, from either side: no further line will come.
    bool closed() const;

private:
    std::shared_ptr<detail::ScriptedConnectionState> state_;
};

/// A stand-in IRC server for one test: listens on 127.0.0.1 on a free port and keeps every
/// connection it accepts, in order. The calls on the server itself act on the newest connection,
/// waiting for a first one if none has come yet; `connection(i)` reaches an earlier one.
class ScriptedServer {
public:
    ScriptedServer();
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    /// False if it could not listen; the test has then been failed.
    bool listening() const;
    std::string host() const { return "127.0.0.1"; }
    std::uint16_t port() const;

    /// Waits for the connection numbered `index` (the first is 0). Fails the test and returns null
    /// if it does not come.
    ScriptedConnection* connection(std::size_t index, std::chrono::milliseconds timeout = kDefaultTimeout,
                                   CallSite where = {});
    std::size_t connectionCount() const;

    std::optional<MatchedLine> expect(std::string_view line,
                                      std::chrono::milliseconds timeout = kDefaultTimeout,
                                      CallSite where = {});
    std::optional<MatchedLine> expectPrefix(std::string_view prefix,
                                            std::chrono::milliseconds timeout = kDefaultTimeout,
                                            CallSite where = {});
    std::optional<MatchedLine> expectMatch(std::string_view pattern,
                                           std::chrono::milliseconds timeout = kDefaultTimeout,
                                           CallSite where = {});
    bool expectClosed(std::chrono::milliseconds timeout = kDefaultTimeout, CallSite where = {});
    void send(std::string_view line, CallSite where = {});
    void sendRaw(std::string_view bytes, CallSite where = {});
    void stallMidLine(std::string_view head, CallSite where = {});
    void disconnect(CallSite where = {});
    std::vector<std::string> received(CallSite where = {});

private:
    /// The newest connection, waiting for one if there is none.
    ScriptedConnection* current(std::chrono::milliseconds timeout, CallSite where);

    struct Listener;
    std::unique_ptr<Listener> listener_;
};

}  // namespace support
