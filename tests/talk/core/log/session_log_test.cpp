#include "talk/core/log/session_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "talk/core/log/log_path.h"

namespace {

using talk::log::buildLogPath;

TEST(LogPath, KeepsOrdinaryNamesAndStaysInItsDirectory) {
    EXPECT_EQ(buildLogPath("logs", "#a/b"), "logs\\#ab.log");
    EXPECT_EQ(buildLogPath("logs", "x:y?"), "logs\\xy.log");
    EXPECT_EQ(buildLogPath("logs", "a*b\"c"), "logs\\abc.log");
    EXPECT_EQ(buildLogPath("logs", "..\\..\\x"), "logs\\....x.log");
    EXPECT_EQ(buildLogPath("logs", "CON"), "logs\\_CON.log");
    EXPECT_EQ(buildLogPath("logs", "lpt1"), "logs\\_lpt1.log");
    EXPECT_EQ(buildLogPath("logs", "console"), "logs\\console.log");
    EXPECT_EQ(buildLogPath(std::string(250, 'd'), std::string(50, 'n')).size(), talk::log::kMaxPath);
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SessionLog, WritesStartLinesAndCloseLinesWithCrLf) {
    const auto path =
        std::filesystem::temp_directory_path() /
        ("talk_log_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".log");
    std::filesystem::remove(path);
    base::CivilTime noon;
    noon.year = 2026;
    noon.hour = 12;
    {
        talk::log::SessionLog log([&] { return noon; });
        log.configure(path.string(), talk::log::LogKind::Conversation, "net", "#test");
        log.write("<bob> hi");
        log.close();
        log.write("again");
    }
    const std::string time = base::formatCtime(noon);
    EXPECT_EQ(readAll(path), "Session Start (net:#test): " + time + "\r\n<bob> hi\r\n" +
                                 "Session Close (#test): " + time + "\r\n\r\n\r\n" +
                                 "Session Start (net:#test): " + time + "\r\nagain\r\n" +
                                 "Session Close (#test): " + time + "\r\n\r\n\r\n");
    std::filesystem::remove(path);
}

TEST(SessionLog, StaysClosedWhenTheFileCannotBeOpened) {
    talk::log::SessionLog log([] { return base::CivilTime{}; });
    log.configure("/nonexistent-dir/x.log", talk::log::LogKind::Console, "net", "Console");
    log.write("line");
    EXPECT_FALSE(log.isOpen());
}

}  // namespace
