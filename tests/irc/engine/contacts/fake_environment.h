/*
 * Implements ContactEnvironment on plain containers, so the contact code can run without a network
 * or a user interface. A test fills in connections and channels first, runs a command or a server
 * reply, then reads the results back from the front. Status lines and server lines have separate
 * queues, so the order between the two kinds is not recorded, nor is the connection a line was
 * meant for. Time stands still unless the test changes clock.
 */
#pragma once
// The engine as the contact lists see it: connections, channels and settings set up by the test,
// and every status line, server line and contact report kept in order.

#include "base/ascii.h"
#include "irc/engine/contacts/contact_environment.h"
#include "irc/engine/state/lookup_queue.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace irc::test {

class FakeEnvironment : public ContactEnvironment {
public:
    struct Channel {
        int connectionId;
        std::string name;
        std::vector<ChannelPerson> members;
    };

    void addConnection(int id, std::string serverName, bool watch = false,
                       std::string ownNick = "vellouser") {
        connections_.push_back(
            {.id = id, .watch = watch, .serverName = std::move(serverName), .ownNick = std::move(ownNick)});
        // Creates the lookup queue along with the connection; without it lookups() would answer
        // null for this id.
        queues_[id];
    }
    void dropConnection(int id) {
        std::erase_if(connections_, [&](const ContactConnection& c) { return c.id == id; });
        // A pointer that lookups() gave out for this id is dead after this.
        queues_.erase(id);
    }
    void join(int connectionId, std::string channel, std::vector<ChannelPerson> members = {}) {
        channels_.push_back({connectionId, std::move(channel), std::move(members)});
    }

    // Server lines and status lines, taken in order.
    std::string nextSent() { return take(sent_); }
    std::string nextStatus() { return take(statuses_); }
    bool nothingSent() const { return sent_.empty(); }
    bool noStatus() const { return statuses_.empty(); }
    // Takes the line off the queue even when it does not match, so one missing or extra line also
    // upsets the checks that follow.
    void expectSent(std::string_view line) { EXPECT_EQ(nextSent(), line); }
    void expectStatus(std::string_view line) { EXPECT_EQ(nextStatus(), line); }
    // Leaves announced, settings and clock as they are, so announcements can be checked across a
    // call to this.
    void forget() {
        sent_.clear();
        statuses_.clear();
        reports.clear();
    }

    std::vector<ContactReport> reports;
    std::vector<std::string> announced;
    std::map<std::string, int> settings{{"AUTO_REJOIN", 0}, {"CREQ", 1}, {"EREQ", 1}};
    // Seconds since 1970. With localOffset() at 0 this reads as Sun Sep 9 01:46:40 2001, a text
    // the sign-off tooltip test expects.
    std::int64_t clock = 1'000'000'000;

    void status(int, std::string_view text) override {
        // Drops a single trailing newline, so expected status lines are written without one.
        // Server lines keep theirs.
        if (!text.empty() && text.back() == '\n') {
            text.remove_suffix(1);
        }
        statuses_.emplace_back(text);
    }
    void sendServer(int, std::string line) override { sent_.push_back(std::move(line)); }
    void announceContact(const std::string& contactText, const std::string&) override {
        announced.push_back(contactText);
    }
    std::vector<ContactConnection> connections() override { return connections_; }
    bool isOnChannel(int connectionId, std::string_view channel) override {
        return findChannel(connectionId, channel);
    }
    std::vector<ChannelPerson> channelMembers(int connectionId, std::string_view channel) override {
        const Channel* found = findChannel(connectionId, channel);
        return found ? found->members : std::vector<ChannelPerson>{};
    }
    // A member whose host is unknown does not end the search, as the same nick may be known
    // through another channel on this connection.
    std::optional<std::string> memberUserHost(int connectionId, std::string_view nick) override {
        for (const Channel& channel : channels_) {
            for (const ChannelPerson& member : channel.members) {
                if (channel.connectionId == connectionId && base::equalsFolded(member.nick, nick) &&
                    member.userHost) {
                    return member.userHost;
                }
            }
        }
        return std::nullopt;
    }
    // The map keeps its elements in place, so the pointer stays good while other connections are
    // added or dropped.
    LookupQueue* lookups(int connectionId) override {
        const auto found = queues_.find(connectionId);
        return found == queues_.end() ? nullptr : &found->second;
    }
    void reportContact(const ContactReport& report) override { reports.push_back(report); }
    // A name that was never set reads as 0 and is added to the map.
    int settingValue(std::string_view name) override { return settings[std::string(name)]; }
    void setSetting(std::string_view name, std::string_view value) override {
        // std::stoi throws on text that does not begin with a number.
        settings[std::string(name)] = std::stoi(std::string(value));
    }
    std::int64_t now() override { return clock; }
    std::int64_t localOffset() override { return 0; }

private:
    // An empty queue gives a marker text instead of failing, so a missing line shows up as a
    // readable mismatch.
    static std::string take(std::deque<std::string>& lines) {
        if (lines.empty()) {
            return "(nothing)";
        }
        std::string line = std::move(lines.front());
        lines.pop_front();
        return line;
    }
    // The pointer goes into a vector, so it holds until the next join().
    const Channel* findChannel(int connectionId, std::string_view name) const {
        for (const Channel& channel : channels_) {
            if (channel.connectionId == connectionId && base::equalsFolded(channel.name, name)) {
                return &channel;
            }
        }
        return nullptr;
    }

    std::vector<ContactConnection> connections_;
    std::vector<Channel> channels_;
    std::map<int, LookupQueue> queues_;
    std::deque<std::string> sent_;
    std::deque<std::string> statuses_;
};

}  // namespace irc::test
