/*
 * Checks how requests to the host are framed and sent. The frame tests cover the fixed-size name
 * fields and the mapping between names and components. The sender tests put a recording port
 * behind HostSender, then compare the target, code, instance and block pointer that arrive with
 * what was passed in.
 */
#include "sdk/host_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Records each request and answers as a receiver would, writing into the block.
class RecordingPort : public sdk::RequestPort {
public:
    struct Sent {
        sdk::Component target;
        std::int32_t code;
        std::int32_t instance;
        void* block;
    };
    // Keeps only the block's address, so a test may follow it only while the caller's object is
    // alive.
    std::intptr_t request(sdk::Component target, std::int32_t code, std::int32_t instance,
                          void* block) override {
        sent.push_back({target, code, instance, block});
        return answer;
    }
    std::vector<Sent> sent;
    std::intptr_t answer = 7;
};

/// A request that the receiver answers in place.
struct Probe {
    static constexpr sdk::Component kTarget = sdk::Component::connect;
    // With both target and code in the type, send(probe) needs no further arguments. Scroll has no
    // code, so its sender must name one.
    static constexpr sdk::ConnectCode kCode = sdk::ConnectCode::probe;
    std::int32_t connectionId = 0;
    std::int32_t answer = 0;
};

/// A block that serves several codes of one target.
struct Scroll {
    static constexpr sdk::Component kTarget = sdk::Component::list;
    std::int32_t listId = 0;
};

TEST(HostRequestFrame, NamesItsTargetInAZeroedField) {
    const sdk::HostRequest frame = sdk::makeHostRequest(sdk::Component::velloran, 6, 0);
    EXPECT_EQ(sdk::fieldText(frame.target), "velloran");
    // "velloran" fills the first eight bytes; the rest must be zero so that no stale memory goes
    // out with the frame.
    for (std::size_t i = 8; i < sizeof frame.target; ++i) {
        ASSERT_EQ(frame.target[i], '\0') << i;
    }
    EXPECT_EQ(frame.code, 6);
    EXPECT_EQ(sdk::requestTarget(frame), sdk::Component::velloran);
}

TEST(HostRequestFrame, KnowsEveryComponentByItsExactName) {
    for (const auto component :
         {sdk::Component::talk, sdk::Component::connect, sdk::Component::list, sdk::Component::buddy,
          sdk::Component::toolkit, sdk::Component::events, sdk::Component::dcc, sdk::Component::velloran}) {
        EXPECT_EQ(sdk::componentNamed(sdk::componentName(component)), component);
    }
    EXPECT_EQ(sdk::componentNamed("Talk"), std::nullopt);
    EXPECT_EQ(sdk::componentNamed(""), std::nullopt);
}

TEST(HostRequestFrame, CutsAnOverlongNameAndTerminatesIt) {
    char field[4];
    sdk::copyName(field, "toolkit");
    // Four bytes leave room for three letters and the terminator.
    EXPECT_EQ(sdk::fieldText(field), "too");
    const char unterminated[3] = {'a', 'b', 'c'};
    // With no terminator, reading has to stop at the array's own size.
    EXPECT_EQ(sdk::fieldText(unterminated), "abc");
}

TEST(HostSender, SendsATypedBlockInPlaceToItsTargetAndCode) {
    RecordingPort port;
    sdk::HostSender host(port);
    Probe probe{.connectionId = 3};
    EXPECT_EQ(host.send(probe), 7);
    ASSERT_EQ(port.sent.size(), 1u);
    EXPECT_EQ(port.sent[0].target, sdk::Component::connect);
    EXPECT_EQ(port.sent[0].code, 310);
    EXPECT_EQ(port.sent[0].instance, sdk::kAnyInstance);
    // The same address means no copy was made, so whatever the receiver writes lands in the
    // caller's probe.
    EXPECT_EQ(port.sent[0].block, &probe);

    // This temporary is gone after the statement, so only the instance is checked.
    host.send(Probe{}, 4);
    EXPECT_EQ(port.sent[1].instance, 4);
}

TEST(HostSender, GivesTheHostsOwnComponentsInstanceZero) {
    RecordingPort port;
    sdk::HostSender host(port);
    Scroll scroll{.listId = 12};
    host.send(sdk::ListCode::scroll, scroll);
    host.sendValue(sdk::Component::velloran, sdk::VelloranCode::registerDialog, 0x1234);
    EXPECT_EQ(port.sent[0].code, 4);
    EXPECT_EQ(port.sent[0].instance, sdk::kHostInstance);
    // sendValue carries the number in the pointer itself; it must not be dereferenced.
    EXPECT_EQ(port.sent[1].block, reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(port.sent[1].code, 6);
}

}  // namespace
