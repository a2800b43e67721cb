/*
 * Speaks IRC to a server for a test, with one thread that reads while the test sends and waits.
 * That thread feeds arriving bytes to a line inbox and answers each PING itself, so the connection
 * stays alive while the test is busy elsewhere. Expectations search the inbox forward from the
 * last match. Call connect first, then registerAs, because join builds its patterns from the nick
 * stored there. Failures are reported at the place the caller passes in.
 */
#include "support/irc_client.h"

#include "line_inbox.h"
#include "loopback_socket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <regex>
#include <thread>

namespace support {

namespace {

constexpr std::size_t kReadBlock = 4096;

/// A regular expression that matches `text` literally.
std::string literal(std::string_view text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    // "$&" stands for the matched character, so "#c++" becomes "#c\+\+".
    return std::regex_replace(std::string(text), special, R"(\$&)");
}

/// The PING token to answer, if the line is a PING (with or without a source prefix).
std::optional<std::string> pingToken(std::string_view line) {
    if (line.starts_with(':')) {
        const auto space = line.find(' ');
        line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    }
    if (!line.starts_with("PING")) {
        return std::nullopt;
    }
    // The rest keeps its leading space: "PING :hub" leaves " :hub", which can follow "PONG"
    // directly.
    line.remove_prefix(4);
    return std::string(line);
}

}  // namespace

struct IrcClient::Connection {
    explicit Connection(net::Socket connected) : socket(std::move(connected)) {
        // Started in the body, when all members exist, since the thread uses them at once.
        reader = std::thread([this] { run(); });
    }

    ~Connection() {
        // Set before the signal, so that the woken thread sees it and returns. Without the signal,
        // the join could wait on a silent server without end.
        stopping = true;
        wake.signal();
        reader.join();
    }

    void run() {
        char buffer[kReadBlock];
        for (;;) {
            const net::Socket* sockets[] = {&wake.socket(), &socket};
            const std::vector<bool> ready = net::waitReadable(sockets);
            if (stopping) {
                return;
            }
            if (ready[0]) {
                wake.drain();
            }
            if (!ready[1]) {
                continue;
            }
            const auto count = socket.receive(buffer, sizeof buffer);
            if (count <= 0) {
                // Ends waiting expectations at once instead of letting them run into their
                // timeout.
                inbox.markClosed();
                return;
            }
            for (const std::string& line : inbox.feed({buffer, static_cast<std::size_t>(count)})) {
                if (const auto token = pingToken(line)) {
                    send("PONG" + *token + "\r\n");
                }
            }
        }
    }

    bool send(std::string_view bytes) {
        // The test's thread and the reader, with its PONG, both send; the lock keeps their lines
        // from mixing.
        const std::lock_guard lock(sending);
        return socket.sendAll(bytes);
    }

    net::Socket socket;
    net::WakeUp wake;
    detail::LineInbox inbox{"the IRC server"};
    std::mutex sending;
    std::atomic<bool> stopping{false};
    std::thread reader;
};

IrcClient::IrcClient() = default;
IrcClient::~IrcClient() = default;

bool IrcClient::connect(const std::string& host, std::uint16_t port, CallSite where) {
    std::string error;
    net::Socket socket = net::Socket::connectTo(host, port, error);
    if (!socket.valid()) {
        ADD_FAILURE_AT(where.file, where.line) << "The test client cannot connect: " << error;
        return false;
    }
    // A second call replaces the connection, and the lines received on the earlier one go with it.
    connection_ = std::make_unique<Connection>(std::move(socket));
    return true;
}

bool IrcClient::registerAs(const std::string& nick, CallSite where) {
    nick_ = nick;
    sendLine("NICK " + nick, where);
    sendLine("USER " + nick + " 0 * :Velloran test client", where);
    return expectLine("^:\\S+ 001 " + literal(nick) + " ", kDefaultTimeout, where).has_value();
}

bool IrcClient::join(const std::string& channel, CallSite where) {
    sendLine("JOIN " + channel, where);
    const std::string name = literal(channel);
    // The client's own JOIN must come first, then the 366 that ends the list of names, so later
    // searches start behind that list. The ":?" accepts the channel with or without a colon.
    return expectLine("^:" + literal(nick_) + "!\\S+ JOIN :?" + name + "$", kDefaultTimeout, where) &&
           expectLine("^:\\S+ 366 " + literal(nick_) + " " + name + " ", kDefaultTimeout, where);
}

void IrcClient::say(const std::string& target, std::string_view text, CallSite where) {
    sendLine("PRIVMSG " + target + " :" + std::string(text), where);
}

void IrcClient::sendLine(std::string_view line, CallSite where) {
    if (!connection_ || !connection_->send(std::string(line) + "\r\n")) {
        ADD_FAILURE_AT(where.file, where.line)
            << "The test client could not send \"" << line << "\": it is not connected.";
    }
}

void IrcClient::quit(std::string_view message, CallSite where) {
    sendLine("QUIT :" + std::string(message), where);
}

std::optional<MatchedLine> IrcClient::expectLine(std::string_view pattern, std::chrono::milliseconds timeout,
                                                 CallSite where) {
    if (!connection_) {
        ADD_FAILURE_AT(where.file, where.line)
            << "The test client waits for /" << pattern << "/ but is not connected.";
        return std::nullopt;
    }
    // The pattern may match any part of a line, which is why callers that mean its ends write "^"
    // and "$".
    return connection_->inbox.await(detail::containing(pattern),
                                    "a line containing /" + std::string(pattern) + "/", timeout, where);
}

std::vector<std::string> IrcClient::received() const {
    return connection_ ? connection_->inbox.lines() : std::vector<std::string>{};
}

}  // namespace support
