#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/events_table.h"
#include "sdk/proxy_table.h"
#include "sdk/toolkit_table.h"
#include "sdk/xml_table.h"

namespace {

// Global because the table holds plain function pointers, which cannot carry a test's state; a
// test clears it before use.
std::vector<std::string> gFired;

std::intptr_t SDK_CALL fire(sdk::FireMode mode, const char* event, std::intptr_t, const char*) {
    gFired.push_back(event);
    return mode == sdk::FireMode::pending ? 41 : 0;
}
void SDK_CALL declare(const char* event) {
    gFired.push_back(std::string("declare ") + event);
}
void SDK_CALL unexpected() {
    ADD_FAILURE() << "a slot past those kept was called";
}

TEST(HostTables, DoNothingWhileTheirSlotsAreEmpty) {
    const sdk::Toolkit toolkit;
    EXPECT_FALSE(toolkit.present());
    EXPECT_EQ(toolkit.send(sdk::kToolkitItself, nullptr, "getSound", "Message"), 0);
    // With no toolkit the previous handler, 17, comes back, so a caller that stores the result
    // keeps its chain.
    EXPECT_EQ(toolkit.registerHandler(3, nullptr, "onFocus", nullptr, nullptr, 17), 17)
        << "the handler chain stays as it was";
    toolkit.unregisterHandler(17);

    const sdk::Events events;
    EXPECT_EQ(events.fire(sdk::FireMode::pending, "Message: Pending Event"), sdk::kNoAlert);
    events.cancel(3);
    events.declare("Message: URL");

    const sdk::Xml xml;
    EXPECT_EQ(xml.parse("wordmatch.xml"), nullptr);

    const sdk::Proxy proxy;
    EXPECT_EQ(proxy.settings().enabled, 0);
    char buffer[sdk::kProxyBufferLength];
    EXPECT_EQ(proxy.socks5ConnectReply(0, buffer), sdk::Socks5ConnectResult::failed);
}

TEST(HostTables, KeepOnlyTheSlotsAPlugInUses) {
    gFired.clear();
    sdk::EventsTable host{};
    host.fire = fire;
    host.declare = declare;
    host.slot8 = unexpected;

    sdk::Events irc;
    // Takes only the leading slots this plug-in uses; slot8 lies past them and would fail the test
    // if called.
    irc.take(&host, sdk::kIrcEventSlots);
    EXPECT_EQ(irc.fire(sdk::FireMode::pending, "IRC: Inbound DCC CHAT", 0, "Incoming DCC CHAT"), 41);
    irc.declare("IRC: Pending DCC Event");
    EXPECT_EQ(gFired, (std::vector<std::string>{"IRC: Inbound DCC CHAT", "declare IRC: Pending DCC Event"}));

    irc.clear();
    EXPECT_EQ(irc.fire(sdk::FireMode::now, "after hideAll"), sdk::kNoAlert);
    // Still two entries, so the call after clear() never reached the host.
    EXPECT_EQ(gFired.size(), 2u);
}

}  // namespace
