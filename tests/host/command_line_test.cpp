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

TEST(CommandLine, SplitsAsTheRuntimeDoes) {
    EXPECT_EQ(host::splitCommandLine(R"(velloran.exe --profile "C:\My Files\v" x)"),
              (std::vector<std::string>{"velloran.exe", "--profile", "C:\\My Files\\v", "x"}));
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
