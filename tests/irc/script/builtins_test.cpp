// The built-in functions: text, tokens, numbers, channels, friends and their argument checks.

#include <gtest/gtest.h>

#include "fake_script_host.h"

namespace {

using script_test::ScriptFixture;
using Lines = std::vector<std::string>;

struct Case {
    const char* body;
    Lines printed;
};

class Builtins : public ::testing::TestWithParam<Case> {};

TEST_P(Builtins, GiveTheirResults) {
    ScriptFixture fixture;
    fixture.host.clock = 90061;
    EXPECT_EQ(fixture.runMain(GetParam().body), GetParam().printed) << GetParam().body;
}

const Case kText[] = {
    {"print(duration(90061), duration(59));",
     {"1 days, 1 hours, 1 minutes and 1 seconds", "0 days, 0 hours, 0 minutes and 59 seconds"}},
    {"print(asctime(0), asctime(741476948));", {"Thu Jan  1 00:00:00 1970", "Wed Jun 30 21:49:08 1993"}},
    {"print(abs(-4), abs(-2147483648), chr(321), asc(\"\\128\"), asc(\"\"));",
     {"4", "-2147483648", "A", "-128", "0"}},
    {R"(print(strlen("abc"), upper("aBc1"), lower("ÀBC"));)", {"3", "ABC1", "Àbc"}},
    {R"(print(left("abc", 5), left("abc", -1), right("abc", 0), right("abc", 2), mid("abcdef", 1, 2), mid("abc", -5, 2));)",
     {"abc", "", "", "bc", "cd", "ab"}},
    {R"(print(pos("abc", "c"), pos("abc", "x"), pos("abc", ""), count("aaa", "aa"), count("abc", ""));)",
     {"2", "-1", "-1", "2", "0"}},
    {R"(print(strchr("abc", 'b'), strchr("abc", 'x'), strcmp("a", "b"), strcmp("b", "a"), strcmp("a", "a"), strncmp("abx", "aby", 2));)",
     {"1", "0", "-1", "1", "0", "0"}},
    {R"(string s = "a-b-c"; print(replace(s, "-", "+"), s); print(replace(s, "x", "y")); print(s);)",
     {"a+b+c", "a+b+c", "a+b+c"}},
    {R"(string s = "abab"; print(replace_first(s, "ab", "x"), remove_first("abab", "b"), remove("aabb", "ab"), strip("a\1b\200c"));)",
     {"xab", "aab", "", "abc"}},
    {R"(string s = "x"; strcpy(s, "abc"); strcat(s, "de"); print(s); strncpy(s, "wxyz", 2); strncat(s, "123", 9); print(s); strcpy(nope, "a");)",
     {"abcde", "wx123", "*** No such variable \"nope\""}},
    {"string u; strcat(u, \"z\"); print(u);", {"z"}},
};
INSTANTIATE_TEST_SUITE_P(Text, Builtins, ::testing::ValuesIn(kText));

const Case kTokens[] = {
    {R"(print(gettok("a b c", 2, " "), gettok("a b c", 4, " "), gettok("a b c", 0, " "), findtok("a b c", "c", " "), findtok("a", "z", " "));)",
     {"b", "3", "-1"}},
    {R"(print(addtok("a b", "a", " "), addtok("a  b", "c", " "), addtok("", "a", " "), addtok("x, y", "z", ", "));)",
     {"a b c", "x, y, z"}},
    {R"(print(instok("a b c", "x", 1, " "), instok("a b c", "x", 3, " "), instok("a b c", "x", 4, " "), instok("a  b", "x", 0, " "));)",
     {"x a b c", "a b x c", "a b"}},
    {R"(string l = "a"; print(remtok("a b a", "a", " "), remtok(l, "a", " "), remtok("a b", "z", " "), l);)",
     {"b a", "a"}},
    {R"(string l = "a b c"; print(reptok(l, "b", "x", " "), l, reptok(l, "q", "x", " "));)",
     {"a x c", "a x c"}},
};
INSTANTIATE_TEST_SUITE_P(Tokens, Builtins, ::testing::ValuesIn(kTokens));

const Case kArguments[] = {
    {"print(strlen(5)); print(upper(1)); print(left(\"a\", \"b\")); print(mid(1, 2, 3));",
     {"*** Invalid argument to strlen()", "*** Invalid argument to strlen()",
      "*** Invalid argument to left()", "*** Invalid argument to mid()"}},
    {"print(count(1, 2)); print(reptok(1, 2, 3, 4)); print(asctime(\"x\")); print(ison(\"#a\", 1)); "
     "print(ison(1, 1));",
     {"*** Invalid argument to replace()", "*** Invalid argument to instok()",
      "*** Invalid argument to asctime().", "*** invalid arg", "*** Invalid argument to ison()"}},
    {"print(isfchan(1, 2)); print(remove_hook(1, 2)); add_timer(1, 2, 3, 4); add_alias(\"x\", 1);",
     {"*** Invalid argument to isfchan()", "*** Invalid argument to remove_hook()",
      "*** Invalid argument to add_timer()", "*** Invalid argument to add_alias()"}},
    // The first wrong argument stops the call: the later ones are never evaluated.
    {"print(left(1, undeclared));", {"*** Invalid argument to left()"}},
};
INSTANTIATE_TEST_SUITE_P(Arguments, Builtins, ::testing::ValuesIn(kArguments));

TEST(Rand, DrawsUniformlyWithinTheBoundsAndVaries) {
    ScriptFixture fixture;
    const Lines lines = fixture.runMain(
        "int i; for (i = 0; i < 200; i++) { print(rand(1, 7)); } print(rand(40000, 40002)); print(rand(5, "
        "5));");
    std::set<std::string> seen(lines.begin(), lines.end() - 2);
    EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_TRUE(lines[200] == "40000" || lines[200] == "40001");
    EXPECT_EQ(lines[201], "5");
}

class Channels : public ::testing::Test {
protected:
    Channels() {
        fixture.host.channels[{1, "#chan"}] = {
            {"alice", true, false}, {"bob", false, true}, {"carol", false, false}, {"dave", true, true}};
    }
    ScriptFixture fixture;
};

TEST_F(Channels, CountAndListMembersOfTheEvaluationsConnection) {
    EXPECT_EQ(
        fixture.runMain(R"(print(nick("#Chan", 2), opnick("#chan", 2), nopnick("#chan", 1), vnick("#chan", 1),
                                       nvnick("#chan", 2), c_nick("#chan"), c_opnick("#chan"), c_nopnick("#chan"),
                                       c_vnick("#chan"), c_nvnick("#chan"), ison("#chan", "BOB"), ison("#chan", "zed"));)"),
        (Lines{"bob", "dave", "bob", "bob", "carol", "4", "2", "2", "2", "2", "1", "-1"}));
}

TEST_F(Channels, GiveNullOnAnUnknownChannelOrAGoneConnection) {
    const char* body = R"(if (nick("#chan", 1) == NULL) print(1); if (c_opnick("#none") == NULL) print(2);
                          if (nick("#chan", 9) == NULL) print(3); print(ison("#none", "alice"));)";
    EXPECT_EQ(fixture.runMain(body), (Lines{"2", "3", "-1"}));
    fixture.host.live.erase(1);
    EXPECT_EQ(fixture.runMain(body), (Lines{"1", "2", "3", "-1"}));
}

TEST(Friends, AnswerFromTheFriendList) {
    ScriptFixture fixture;
    fixture.host.friendMasks["bob!b@host"] = "Bob";
    fixture.host.friendChannels["Bob"]["#chan"] = 1 | 32;  // a and o
    EXPECT_EQ(fixture.runMain(R"(print(isfriend("bob!b@host")); if (isfriend("x!y@z") == NULL) print(0);
                                 print(ismode("Bob", "#chan", "o"), ismode("Bob", "#chan", "v"), ismode("Bob", "#chan", "z"));
                                 print(isfchan("Bob", "#chan"), isfchan("Bob", "#x"), isfchan("Al", "#chan"));
                                 ismode("Al", "#chan", "o"); ismode("Bob", "#x", "o");)"),
              (Lines{"Bob", "0", "1", "0", "-1", "-3", "-2", "-1", "*** Al is not on your friend list.",
                     "*** Bob does not have access to #x."}));
}

}  // namespace
