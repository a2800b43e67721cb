#pragma once

#include "support/expectation.h"
#include "support/wait_for.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// A plain IRC client for tests: the other person in a conversation with Velloran through a real
/// server. It answers PING by itself; everything else is up to the test.
class IrcClient {
public:
    IrcClient();
    ~IrcClient();
    IrcClient(const IrcClient&) = delete;
    IrcClient& operator=(const IrcClient&) = delete;

    bool connect(const std::string& host, std::uint16_t port, CallSite where = {});
    /// Sends NICK and USER and waits for the welcome (001).
    bool registerAs(const std::string& nick, CallSite where = {});
    /// Joins `channel` and waits until the server has confirmed it and listed its members.
    bool join(const std::string& channel, CallSite where = {});
    /// Sends a message to a channel or a nick.
    void say(const std::string& target, std::string_view text, CallSite where = {});
    /// Sends one raw line; the client adds CR LF.
    void sendLine(std::string_view line, CallSite where = {});
    void quit(std::string_view message = "Leaving", CallSite where = {});

    /// Waits for a line, after the last one an expectation met, in which the regular expression
    /// `pattern` is found; the result holds its groups. On a timeout it fails the test, listing every
    /// line received.
    std::optional<MatchedLine> expectLine(std::string_view pattern,
                                          std::chrono::milliseconds timeout = kDefaultTimeout,
                                          CallSite where = {});

    const std::string& nick() const { return nick_; }
    /// Every line the server has sent so far.
    std::vector<std::string> received() const;

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::string nick_;
};

}  // namespace support
