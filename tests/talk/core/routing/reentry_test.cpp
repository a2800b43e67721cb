// The host's thread re-entered while a window is made: relays that arrive then, and a window's
// entry that goes before its window is there.

#include <gtest/gtest.h>

#include "fake_host.h"
#include "talk/core/routing/group_dispatcher.h"
#include "talk/core/routing/relay_gate.h"

#include <functional>
#include <new>

namespace talk {
namespace {

using testing::event;
using testing::windowOf;
using Texts = std::vector<std::string>;
using Code = sdk::EventCode;

class Reentry : public ::testing::Test {
protected:
    Reentry() {
        core.createBuiltInGroups();
        relay(event(Code::newConsole, 7, "me", "irc.example", "3"));
    }
    /// As TalkCore takes an engine relay.
    void relay(RecordPtr record) {
        auto* kept = record.release();
        gate.admit([this, kept] { core.dispatch(RecordPtr(kept)); });
    }
    ConnectionGroup& group() { return *core.findEngineGroup(7); }

    testing::FakeHost host;
    GroupDispatcher core{host};
    RelayGate gate;
};

TEST_F(Reentry, ARemovalArrivingWhileAWindowIsMadeWaitsForIt) {
    bool closedWhileMade = false;
    host.whileOpening = [&](WindowEntry&) {
        closedWhileMade = gate.closed();
        // The engine connects again: its channels go, the one being made too, once it is made.
        relay(event(Code::connecting, 7, "me", "irc.example"));
        EXPECT_NE(group().findWindow("#a"), nullptr);
    };
    relay(event(Code::ownJoin, 7, "#a", "me"));
    EXPECT_TRUE(closedWhileMade);
    EXPECT_EQ(host.opened.size(), 2u);
    EXPECT_EQ(group().findWindow("#a"), nullptr);
    EXPECT_FALSE(gate.closed());
}

TEST_F(Reentry, LinesReachAChannelMadeWhileTheyArrived) {
    host.whileOpening = [&](WindowEntry&) {
        relay(event(Code::channelMessage, 7, "#a", "bob", "early"));
        relay(event(Code::otherParted, 7, "#a", "bob"));
    };
    relay(event(Code::ownJoin, 7, "#a", "me"));
    testing::FakeWindow* channel = windowOf(group().findWindow("#a"));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->texts(), (Texts{"1006:(null)", "1004:early", "1007:(null)"}));
}

TEST_F(Reentry, AnEntryRemovedWhileItsWindowIsMadeTakesNoWindow) {
    // Straight into the group, past any gate: the entry is destroyed under the window's making.
    host.whileOpening = [&](WindowEntry&) { core.dispatch(event(Code::connecting, 7, "me", "irc.example")); };
    core.dispatch(event(Code::ownJoin, 7, "#a", "me"));
    EXPECT_EQ(group().findWindow("#a"), nullptr);
    for (const auto& [item, name] : host.bar.live) {
        EXPECT_NE(name, "#a");
    }
    // The group goes on as before.
    core.dispatch(event(Code::ownJoin, 7, "#b", "me"));
    ASSERT_NE(windowOf(group().findWindow("#b")), nullptr);
    EXPECT_EQ(windowOf(group().findWindow("#b"))->texts(), (Texts{"1006:(null)"}));
}

TEST(RelayGate, RunsWhatArrivesWhileClosedInOrderOnceOpen) {
    RelayGate gate;
    std::vector<int> ran;
    gate.admit([&] {
        ran.push_back(1);
        gate.admit([&] {
            ran.push_back(3);
            gate.admit([&] { ran.push_back(5); });
        });
        {
            const RelayGate::Hold nested(gate);
            gate.admit([&] { ran.push_back(4); });
        }
        ran.push_back(2);
    });
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5}));
    gate.admit([&] { ran.push_back(6); });
    EXPECT_EQ(ran.back(), 6);
    EXPECT_FALSE(gate.closed());
}

/// A hold made deep down whose frames are then left without its end, as when a fault is caught
/// outside talk: `whileHeld` runs with the hold in place. Each frame keeps a block of its own, so
/// that the hold lies well below the caller's frame.
[[gnu::noinline]] char abandonHoldBelow(RelayGate& gate, int depth, const std::function<void()>& whileHeld) {
    volatile char frame[256] = {};
    if (depth > 0) {
        frame[1] = abandonHoldBelow(gate, depth - 1, whileHeld);
    } else {
        alignas(RelayGate::Hold) unsigned char storage[sizeof(RelayGate::Hold)];
        new (storage) RelayGate::Hold(gate);
        whileHeld();
    }
    return frame[1];
}

TEST(RelayGate, OpensAgainOnceTheFramesOfAHoldLeftWithoutItsEndHaveGone) {
    RelayGate gate;
    std::vector<int> ran;
    abandonHoldBelow(gate, 8, [&] { gate.admit([&] { ran.push_back(1); }); });
    EXPECT_TRUE(gate.closed());
    EXPECT_TRUE(ran.empty());
    // The next entry lies above the hold that was left: what waited runs first, then its own.
    gate.admit([&] { ran.push_back(2); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(gate.closed());
}

TEST(RelayGate, AHoldStillInForceIsNeverForgotten) {
    RelayGate gate;
    std::vector<int> ran;
    {
        const RelayGate::Hold outer(gate);
        abandonHoldBelow(gate, 8, [] {});
        gate.admit([&] { ran.push_back(1); });
        EXPECT_TRUE(gate.closed());
        EXPECT_TRUE(ran.empty());
    }
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_FALSE(gate.closed());
}

}  // namespace
}  // namespace talk
