/*
 * Checks that contacts and host variables survive a restart, played by handing the keys() of one
 * object to the load() of a second. Both match without regard to case.
 */
#include "host/contacts/contact_book.h"

#include <gtest/gtest.h>

namespace {

TEST(ContactBook, KeepsEachContactOnceAndSurvivesARestart) {
    host::ContactBook book;
    EXPECT_TRUE(book.add("ada:1:*!*@*"));
    EXPECT_TRUE(book.add("bob:2:*!*@a.example,*!*@b.example"));
    EXPECT_FALSE(book.add("ADA:1:*!*@*"));
    EXPECT_FALSE(book.add(""));
    EXPECT_EQ(book.find("bob:2:*!*@a.example,*!*@b.example")->nick(), "bob");
    EXPECT_EQ(host::Contact{"carol"}.nick(), "carol");

    // Presence goes by exact codes, not by a threshold: 7 lies between 5 and 10 and still means
    // offline.
    EXPECT_EQ(host::ContactBook::presenceOf(10), host::ContactPresence::online);
    EXPECT_EQ(host::ContactBook::presenceOf(5), host::ContactPresence::maybe);
    EXPECT_EQ(host::ContactBook::presenceOf(7), host::ContactPresence::offline);

    // What the settings file keeps is read back in order; a gap ends the list.
    auto keys = book.keys();
    // Two contacts fill Contact0 and Contact1; the lookup answers Contact2 with an empty string,
    // so loading stops there and never takes Contact3.
    keys["Contact3"] = "after a gap";
    host::ContactBook again;
    again.load([&](const std::string& key) { return keys.contains(key) ? keys.at(key) : std::string(); });
    ASSERT_EQ(again.contacts().size(), 2u);
    EXPECT_EQ(again.contacts()[0].text, "ada:1:*!*@*");

    EXPECT_TRUE(again.remove("Ada:1:*!*@*"));
    EXPECT_FALSE(again.remove("ada:1:*!*@*"));
    EXPECT_EQ(again.keys().size(), 1u);
}

}  // namespace

#include "host/shell/host_variables.h"

namespace {

TEST(HostVariables, ReadUnknownNamesAsZeroAndKeepTheRestAcrossARestart) {
    host::HostVariables variables;
    EXPECT_EQ(variables.get("pref_focus_window"), 0);
    variables.set("pref_focus_window", 1);
    variables.set("PREF_focus_window_transparency_level", 80);
    host::HostVariables again;
    auto keys = variables.keys();
    // A value that is not wholly a number reads as 0, not as its leading 12.
    keys["broken"] = "12x";
    again.load(keys);
    EXPECT_EQ(again.get("Pref_Focus_Window"), 1);
    EXPECT_EQ(again.get("pref_focus_window_transparency_level"), 80);
    EXPECT_EQ(again.get("broken"), 0);
}

}  // namespace
