/*
 * Drives host::Relay with fake plugins that write every call they get into one shared journal, so
 * a test can compare the exact order of calls across them. Events and nick list changes go to the
 * talk fake, and their record ids then go back to the engine through fmmTrap. Requests are routed
 * by target name and, for media, by instance. The settle callback writes to the same journal,
 * which shows that it runs once at the end of each relay call.
 */
#include "host/relay/relay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using host::EventRecord;
using host::HostRequest;
using host::makeRequest;

struct Journal {
    std::vector<std::string> calls;
};

// The relay finds this fake by the type "connect" and its instance number. The journal line
// carries the instance, so several media can be told apart.
class FakeEngine : public host::EnginePort {
public:
    FakeEngine(Journal& journal, int instance, std::intptr_t answer = 0)
        : journal_(journal), instance_(instance), answer_(answer) {}
    std::string_view dllType() const override { return "connect"; }
    int instance() const override { return instance_; }
    std::intptr_t request(int code, void*) override {
        journal_.calls.push_back("connect" + std::to_string(instance_) + " " + std::to_string(code));
        return answer_;
    }
    void fmmTrap(int id) override { journal_.calls.push_back("fmmTrap " + std::to_string(id)); }

private:
    Journal& journal_;
    int instance_;
    std::intptr_t answer_;
};

// The two hooks run inside the relay's call into talk, which lets a test re-enter the relay or act
// on a record at that moment. Both may stay empty. The answer 7 differs from those of the other
// fakes, so a result shows who gave it.
class FakeTalk : public host::TalkPort {
public:
    explicit FakeTalk(Journal& journal) : journal_(journal) {}
    std::string_view dllType() const override { return "talk"; }
    int instance() const override { return 0; }
    std::intptr_t request(int code, void*) override {
        journal_.calls.push_back("talk " + std::to_string(code));
        if (nested) {
            nested();
        }
        return 7;
    }
    void addStuff(const EventRecord& event) override {
        journal_.calls.push_back("addStuff " + std::to_string(static_cast<int>(event.code)) + " " +
                                 (event.text ? event.text : ""));
    }
    void addPtr(int connection, int kind, void* record) override {
        journal_.calls.push_back("addPtr " + std::to_string(connection) + " " + std::to_string(kind));
        if (onPtr) {
            onPtr(record);
        }
    }
    std::function<void()> nested;
    std::function<void(void*)> onPtr;

private:
    Journal& journal_;
};

class FakeComponent : public host::Component {
public:
    explicit FakeComponent(Journal& journal) : journal_(journal) {}
    std::intptr_t request(int code, void*) override {
        journal_.calls.push_back("list " + std::to_string(code));
        return 42;
    }

private:
    Journal& journal_;
};

// The relay is declared last and so destroyed first, while the fakes registered with it still
// exist. The constructor body may use all the members, as they are built before it runs.
class RelayTest : public ::testing::Test {
protected:
    RelayTest() {
        relay.addPlugin(talk);
        relay.addPlugin(engine);
        relay.setTalk(&talk);
        relay.setEngine(&engine);
        relay.addComponent("list", list);
        relay.setSettle([this] { journal.calls.push_back("settle"); });
    }
    Journal journal;
    FakeTalk talk{journal};
    FakeEngine engine{journal, 0, 5};
    FakeComponent list{journal};
    host::Relay relay;
};

TEST_F(RelayTest, HandsEventsToTalkAndTheirIdsBack) {
    const EventRecord event{.connectionId = 1, .text = "hello", .code = sdk::EventCode{1004}, .recordId = 17};
    relay.relayEvent(event);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"addStuff 1004 hello", "fmmTrap 17", "settle"}));
}

TEST_F(RelayTest, ReturnsBothIdsOfANickListChange) {
    host::NickRecord nick{.channel = "#v", .nick = "bob", .recordId = 8};
    // A change carries two ids, one in the header and one in the record. The header's 9 goes back
    // first, then the record's 8, and settle follows once for both.
    relay.relayNickList({2, sdk::NickChange::add, 9}, &nick);
    host::NickRenamePair pair{nullptr, nullptr, 11};
    relay.relayNickList({2, sdk::NickChange::rename, 10}, &pair);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"addPtr 2 1", "fmmTrap 9", "fmmTrap 8", "settle",
                                                       "addPtr 2 3", "fmmTrap 10", "fmmTrap 11", "settle"}));
}

// talk gives a nick record back itself; the engine then frees it as soon as the header is back
// too, so the relay must not read the record afterwards.
TEST_F(RelayTest, ReadsANickRecordOnlyWhileItLives) {
    // This engine owns the record and frees it when two ids have come back, as a real owner might,
    // so a late read by the relay would touch freed memory.
    class FreeingEngine final : public host::EnginePort {
    public:
        std::string_view dllType() const override { return "connect"; }
        int instance() const override { return 1; }
        std::intptr_t request(int, void*) override { return 0; }
        void fmmTrap(int id) override {
            returned.push_back(id);
            if (id == 9 || id == 8) {
                backIds += 1;
            }
            // The test is for equality, so the third id that comes back does not free again.
            if (backIds == 2) {
                record.reset();
            }
        }
        std::unique_ptr<host::NickRecord> record = std::make_unique<host::NickRecord>(
            host::NickRecord{.channel = "#v", .nick = "bob", .recordId = 8});
        int backIds = 0;
        std::vector<int> returned;
    } freeing;
    relay.addPlugin(freeing);
    relay.setEngine(&freeing);
    // Talk returns the record's id from inside addPtr, before the relay returns any id.
    talk.onPtr = [&](void* record) { freeing.fmmTrap(static_cast<host::NickRecord*>(record)->recordId); };
    relay.relayNickList({2, sdk::NickChange::remove, 9}, freeing.record.get());
    EXPECT_EQ(freeing.record, nullptr);
    // Talk returns 8, then the relay returns 9, which frees the record, and then 8 again. That
    // last 8 must come from a copy taken before the ids went back.
    EXPECT_EQ(freeing.returned, (std::vector<int>{8, 9, 8}));
}

TEST_F(RelayTest, RoutesByTargetAnyCase) {
    EXPECT_EQ(relay.route(makeRequest("TALK", 27), nullptr), 7);
    EXPECT_EQ(relay.route(makeRequest("List", 1), nullptr), 42);
    // A target nobody answers to gives 0, and the relay still settles: the journal ends with a
    // settle that has no call before it.
    EXPECT_EQ(relay.route(makeRequest("nobody", 1), nullptr), 0);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"talk 27", "settle", "list 1", "settle", "settle"}));
}

TEST_F(RelayTest, RoutesMediaByInstanceAndMinusOneToEvery) {
    FakeEngine second(journal, 3, 0);
    relay.addPlugin(second);
    relay.route(makeRequest("connect", 100, 3), nullptr);
    relay.route(makeRequest("connect", 100, 0), nullptr);
    // Instance -1 reaches both media in the order they were added. The result is 5, so the second
    // medium's 0 does not replace the first one's answer.
    EXPECT_EQ(relay.route(makeRequest("connect", 35, -1), nullptr), 5);
    // No medium has instance 9, so this adds only a settle.
    relay.route(makeRequest("connect", 100, 9), nullptr);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"connect3 100", "settle", "connect0 100", "settle",
                                                       "connect0 35", "connect3 35", "settle", "settle"}));
}

TEST_F(RelayTest, NestedRequestsComeBackThroughTheRelay) {
    talk.nested = [this] { relay.route(makeRequest("connect", 28, 0), nullptr); };
    relay.route(makeRequest("talk", 27), nullptr);
    // The inner request runs to its end, its settle included, before talk returns to the outer
    // one. That gives two settles in a row.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"talk 27", "connect0 28", "settle", "settle"}));
}

TEST_F(RelayTest, AMediumRemovedDuringARequestIsNotCalled) {
    FakeEngine second(journal, 3, 0);
    // The first medium's request unloads the second before the relay reaches it.
    class Remover : public FakeEngine {
    public:
        Remover(Journal& journal, host::Relay& relay, host::PluginPort& victim)
            : FakeEngine(journal, 1), relay_(relay), victim_(victim) {}
        std::intptr_t request(int code, void* block) override {
            // The removal happens while the relay is still going through the media for this
            // request, so its walk has to survive a change to the plugin list.
            relay_.removePlugin(victim_);
            return FakeEngine::request(code, block);
        }

    private:
        host::Relay& relay_;
        host::PluginPort& victim_;
    } remover(journal, relay, second);
    // The fixture's engine is taken out and the remover added before its victim, because media are
    // called in the order they were added.
    relay.removePlugin(engine);
    relay.addPlugin(remover);
    relay.addPlugin(second);
    relay.route(makeRequest("connect", 1, -1), nullptr);
    // No "connect3 1" appears: the relay must check that a medium is still registered just before
    // calling it, since a removed one may already be gone.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"connect1 1", "settle"}));
}

}  // namespace
