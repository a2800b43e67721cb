#include "talk/core/log/session_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "talk/core/log/log_path.h"

#include <algorithm>
#include <vector>

#include "base/ascii.h"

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

TEST(LogPath, AWindowNeverWritesTheFileAnotherOpenWindowWrites) {
    using talk::log::uniqueLogPath;
    const auto takenBy = [](std::vector<std::string> paths) {
        return [paths](std::string_view path) {
            return std::ranges::any_of(
                paths, [&](const std::string& open) { return base::equalsFolded(open, path); });
        };
    };
    EXPECT_EQ(uniqueLogPath("logs", "irc.velloran.test", takenBy({})), "logs\\irc.velloran.test.log");
    // The console of the server, then a query opened by the server's own PRIVMSG, then a second
    // console on the same host.
    EXPECT_EQ(uniqueLogPath("logs", "irc.velloran.test", takenBy({"LOGS\\IRC.velloran.test.log"})),
              "logs\\irc.velloran.test (2).log");
    EXPECT_EQ(uniqueLogPath("logs", "irc.velloran.test",
                            takenBy({"logs\\irc.velloran.test.log", "logs\\irc.velloran.test (2).log"})),
              "logs\\irc.velloran.test (3).log");
    // A name cut to fit the path keeps its number.
    const std::string directory(240, 'd');
    const std::string longName(40, 'n');
    const std::string first = buildLogPath(directory, longName);
    const std::string second = uniqueLogPath(directory, longName, takenBy({first}));
    EXPECT_EQ(second.size(), talk::log::kMaxPath);
    EXPECT_TRUE(second.ends_with(" (2).log")) << second;
    // A path that fits no number ends the search all the same.
    EXPECT_FALSE(uniqueLogPath(std::string(300, 'd'), "x", [](std::string_view) { return true; }).empty());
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

std::filesystem::path freshLogPath(const char* name) {
    const auto path =
        std::filesystem::temp_directory_path() /
        (name + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".log");
    std::filesystem::remove(path);
    return path;
}

TEST(SessionLog, KeepsABurstForTheFlusherAndWritesItInOrder) {
    const auto path = freshLogPath("talk_burst_");
    int armed = 0;
    talk::log::LogFlusher flusher([&] { ++armed; });
    std::string expected;
    {
        talk::log::SessionLog log([] { return base::CivilTime{}; });
        log.setFlusher(&flusher);
        log.configure(path.string(), talk::log::LogKind::Other, "net", "#test");
        log.write("first");
        log.write("second");
        EXPECT_EQ(armed, 1) << "one timer for the whole burst";
        EXPECT_EQ(readAll(path), "") << "the burst waits for the flusher";
        flusher.flushAll();
        EXPECT_EQ(readAll(path), "first\r\nsecond\r\n");

        log.write("third");
        EXPECT_EQ(armed, 2) << "a new burst asks again";
        // A burst that grows past the limit is written without waiting, every line in its place.
        const std::string filler(100, 'x');
        std::size_t written = std::string("third\r\n").size();
        for (int i = 0; written < talk::log::SessionLog::kFlushBytes; ++i) {
            const std::string line = std::to_string(i) + filler;
            log.write(line);
            expected += line + "\r\n";
            written += line.size() + 2;
        }
        EXPECT_EQ(readAll(path), "first\r\nsecond\r\nthird\r\n" + expected);
        log.write("last");
    }
    // Closing writes what is kept before the close line; the flusher has forgotten the log.
    const std::string text = readAll(path);
    EXPECT_EQ(text.rfind("first\r\nsecond\r\nthird\r\n" + expected + "last\r\nSession Close (#test): ", 0),
              0u);
    flusher.flushAll();
    EXPECT_EQ(readAll(path), text);
    std::filesystem::remove(path);
}

TEST(SessionLog, StaysClosedWhenTheFileCannotBeOpened) {
    talk::log::SessionLog log([] { return base::CivilTime{}; });
    log.configure("/nonexistent-dir/x.log", talk::log::LogKind::Console, "net", "Console");
    log.write("line");
    EXPECT_FALSE(log.isOpen());
}

}  // namespace
