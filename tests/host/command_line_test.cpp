/*
 * Follows a start of the host from raw text to a decision: splitCommandLine breaks the text into
 * words, parseCommandLine sorts them into a profile, a command or an error, and parseLink takes
 * the nick out of a link. A refused command line shows as a non-empty error, a refused link as an
 * empty result. The path helpers are checked on their own.
 */
#include "host/shell/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, TakesAProfile) {
    const auto line = host::parseCommandLine({"--profile", "C:\\users\\me\\v"});
    EXPECT_TRUE(line.error.empty());
    EXPECT_EQ(line.profile, "C:\\users\\me\\v");
    EXPECT_FALSE(host::parseCommandLine({}).profile);
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
    EXPECT_FALSE(host::parseCommandLine({"--profile"}).error.empty());
    EXPECT_FALSE(host::parseCommandLine({"irc.example"}).error.empty());
}

TEST(CommandLine, TakesTheLinkTheShellHandsOver) {
    // As the registered open command gives it: the link in quotes after the switch.
    const auto words = host::splitCommandLine(R"("C:\v\velloran.exe" --command "aim:goim?screenname=bob")");
    // The first word is the program's own path and is left out, since a word that belongs to no
    // switch is an error.
    const auto line = host::parseCommandLine({words.begin() + 1, words.end()});
    EXPECT_TRUE(line.error.empty()) << line.error;
    EXPECT_EQ(line.command, "aim:goim?screenname=bob");
    EXPECT_EQ(host::parseCommandLine({"--command=aim:x"}).command, "aim:x");
    EXPECT_FALSE(host::parseCommandLine({"--command"}).error.empty());
}

TEST(CommandLine, ReadsTheNickOfALink) {
    const struct {
        const char* link;
        const char* nick;  ///< null: refused
    } cases[] = {
        {"aim:goim?screenname=bob", "bob"},
        {"AIM:GoIM?ScreenName=Bob&message=hello+there", "Bob"},
        {"aim://goim?message=hi&screenname=a%5Bb%5D", "a[b]"},
        {"aim:goim?screenname=", nullptr},
        {"aim:goim?message=hi", nullptr},
        {"aim:addbuddy?screenname=bob", nullptr},
        {"http://example.invalid/?screenname=bob", nullptr},
        // Nothing that could become a second command or a line of its own.
        {"aim:goim?screenname=bob%20%2Fquit", nullptr},
        {"aim:goim?screenname=bob%0D%0AQUIT", nullptr},
        {"aim:goim?screenname=9lives", nullptr},
    };
    // Escapes are decoded before the nick is judged: a%5Bb%5D passes as a[b], while bob%20%2Fquit
    // becomes "bob /quit" and is refused. Scheme, action and parameter names match in any case,
    // but the nick keeps its own.
    for (const auto& c : cases) {
        const auto action = host::parseLink(c.link);
        if (c.nick == nullptr) {
            EXPECT_FALSE(action) << c.link;
        } else {
            ASSERT_TRUE(action) << c.link;
            EXPECT_EQ(action->nick, c.nick) << c.link;
        }
    }
}

TEST(CommandLine, SplitsAsTheRuntimeDoes) {
    EXPECT_EQ(host::splitCommandLine(R"(velloran.exe --profile "C:\My Files\v" x)"),
              (std::vector<std::string>{"velloran.exe", "--profile", "C:\\My Files\\v", "x"}));
    // Two backslashes before a quote give one, and the quote still groups "b c"; a single
    // backslash makes the quote a plain character.
    EXPECT_EQ(host::splitCommandLine(R"(a\\"b c" \"d)"), (std::vector<std::string>{"a\\b c", "\"d"}));
}

TEST(CommandLine, DirectoriesEndInABackslash) {
    EXPECT_EQ(host::asDirectory("Z:/tmp/p"), "Z:\\tmp\\p\\");
    EXPECT_EQ(host::asDirectory("C:\\p\\"), "C:\\p\\");
    EXPECT_TRUE(host::isAbsolutePath("C:\\p"));
    EXPECT_TRUE(host::isAbsolutePath("\\\\srv\\p"));
    EXPECT_FALSE(host::isAbsolutePath("p\\q"));
}

}  // namespace
