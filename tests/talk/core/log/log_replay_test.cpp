/*
 * Writes small log files and checks which lines readReplayLines gives back: what it drops, where
 * its byte limit starts the reading and how it splits a long line. The fixture names its file
 * after the running test and removes it in TearDown.
 */
#include "talk/core/log/log_replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using talk::log::readReplayLines;
using Lines = std::vector<std::string>;

class LogReplay : public testing::Test {
protected:
    std::string write(const std::string& content) {
        std::ofstream(path_, std::ios::binary) << content;
        return path_.string();
    }
    void TearDown() override { std::filesystem::remove(path_); }

private:
    std::filesystem::path path_ =
        std::filesystem::path(testing::TempDir()) /
        (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log");
};

TEST_F(LogReplay, GivesBackTheConversationWithoutTheSessionLinesOrLineEnds) {
    const std::string path = write(
        "first line\r\n"
        "Session Start (net:#chan): Fri Dec 18 03:25:24 2026\r\n"
        "[03:25] <alice> hello\r\n"
        "\r\n"
        "[03:26] *** bob has joined\r\n"
        "[03:27] <bob> hi & <b>bye</b>\n"
        "SESSION CLOSE (#chan): Fri Dec 18 03:30:00 2026\r\n");
    // Two of seven lines come back. The first goes although the limit is far above the file's
    // size, and so do both session lines, whatever their case.
    EXPECT_EQ(readReplayLines(path, 100000),
              (Lines{"[03:25] <alice> hello", "[03:27] <bob> hi & <b>bye</b>"}));
}

TEST_F(LogReplay, DropsTheLineTheTailCutsInto) {
    const std::string path = write("aaaaaaaaaa\nbbbbbbbbbb\ncccccccccc\n");
    // The last 17 bytes start inside the second line.
    EXPECT_EQ(readReplayLines(path, 17), (Lines{"cccccccccc"}));
}

TEST_F(LogReplay, CutsALongLineIntoPiecesOfTheReadSize) {
    const std::string path = write("start\n" + std::string(1500, 'x') + "\n");
    EXPECT_EQ(readReplayLines(path, 100000), (Lines{std::string(1023, 'x'), std::string(477, 'x')}));
}

TEST(LogReplayWithoutFile, GivesNothing) {
    EXPECT_TRUE(readReplayLines("", 1000).empty());
    EXPECT_TRUE(
        readReplayLines((std::filesystem::path(testing::TempDir()) / "absent.log").string(), 1000).empty());
}

}  // namespace
