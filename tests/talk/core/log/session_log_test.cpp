/*
 * Checks how log paths are built and kept apart, then how SessionLog writes to them. Lines go to
 * the log, wait there while a flusher is set, and reach the file on flushAll, on a full buffer or
 * on closing. The tests call flushAll themselves in place of a timer and compare the file byte for
 * byte. Outside Windows they also make writes fail, to see that the lines are kept, the failure is
 * told once and a later flush catches up.
 */
#include "talk/core/log/session_log.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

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
    // The backslashes go and the dots stay, so the name becomes the single file ....x and cannot
    // climb out of the directory.
    EXPECT_EQ(buildLogPath("logs", "..\\..\\x"), "logs\\....x.log");
    // Windows reserves CON and LPT1 as device names in either case, even with an extension, so
    // they get an underscore. The name console only begins like one and is left alone.
    EXPECT_EQ(buildLogPath("logs", "CON"), "logs\\_CON.log");
    EXPECT_EQ(buildLogPath("logs", "lpt1"), "logs\\_lpt1.log");
    EXPECT_EQ(buildLogPath("logs", "console"), "logs\\console.log");
    // Uncut, this would be 250 + 1 + 50 + 4 = 305 characters; the name is shortened until the path
    // is exactly at the limit.
    EXPECT_EQ(buildLogPath(std::string(250, 'd'), std::string(50, 'n')).size(), talk::log::kMaxPath);
}

TEST(LogPath, AWindowNeverWritesTheFileAnotherOpenWindowWrites) {
    using talk::log::uniqueLogPath;
    // Stands for the set of open logs. It compares without regard to case, as Windows file names
    // do, so LOGS\IRC.velloran.test.log also blocks the lower-case path.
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

// Reads in binary so that CR LF pairs are compared as they stand on disk. A file that cannot be
// opened gives an empty string, the same as an empty file.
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
        // The clock gives the same time at each call, so start and close lines can be compared
        // with one formatted string.
        talk::log::SessionLog log([&] { return noon; });
        log.configure(path.string(), talk::log::LogKind::Conversation, "net", "#test");
        log.write("<bob> hi");
        log.close();
        // Writing after close begins a second session in the same file. No close is called for it:
        // the log's destructor writes the second close line at the end of the scope.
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
    // The callback is the flusher's request for a later flush; counting the calls shows when a new
    // one is asked for.
    talk::log::LogFlusher flusher([&] { ++armed; });
    std::string expected;
    {
        talk::log::SessionLog log([] { return base::CivilTime{}; });
        log.setFlusher(&flusher);
        // This kind gets no start line, as the text read back shows, yet its close line is still
        // written.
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
        // Counts what the log holds, two bytes of line end included, beginning with the waiting
        // third line. The loop stops after the write that reaches kFlushBytes, so by then the
        // whole burst must be on disk.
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
    // Searching backwards from position 0 can only match at the start, so this is a prefix check
    // that leaves out the time in the close line.
    EXPECT_EQ(text.rfind("first\r\nsecond\r\nthird\r\n" + expected + "last\r\nSession Close (#test): ", 0),
              0u);
    flusher.flushAll();
    EXPECT_EQ(readAll(path), text);
    std::filesystem::remove(path);
}

#ifndef _WIN32
// A disk that is full, and one that fills, as the system lets a test make them.
TEST(SessionLog, AFullDiskIsToldOnceAndTheLinesWaitForTheNextTry) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no device that is always full";
    }
    int armed = 0;
    talk::log::LogFlusher flusher([&] { ++armed; });
    std::vector<std::string> told;
    talk::log::SessionLog log([] { return base::CivilTime{}; });
    log.setFlusher(&flusher);
    log.setFailureSink([&](std::string line) { told.push_back(std::move(line)); });
    // On Linux this device opens like a file but fails each write for lack of space, so the
    // failure shows only when lines are flushed.
    log.configure("/dev/full", talk::log::LogKind::Console, "net", "Console");
    log.write("first");
    EXPECT_TRUE(told.empty()) << "never told while a line is being written";
    for (int round = 0; round < 3; ++round) {
        flusher.flushAll();
        log.write("more " + std::to_string(round));
    }
    EXPECT_TRUE(log.failing());
    EXPECT_EQ(told, std::vector<std::string>{"Could not write /dev/full: disk full"});
    EXPECT_GE(armed, 3) << "a failing log keeps asking for a later try";
}

TEST(SessionLog, AWriteThatFindsNoRoomLeavesNoHalfLineAndIsTriedAgain) {
    const auto path = freshLogPath("talk_no_room_");
    talk::log::LogFlusher flusher([] {});
    std::vector<std::string> told;
    talk::log::SessionLog log([] { return base::CivilTime{}; });
    log.setFlusher(&flusher);
    log.setFailureSink([&](std::string line) { told.push_back(std::move(line)); });
    log.configure(path.string(), talk::log::LogKind::Other, "net", "#c");
    log.write("one");
    flusher.flushAll();
    // The file may grow by a few bytes only, as on a disk that is nearly full.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit before = limit;
    // By default this signal ends the process when a write passes the file size limit. Ignored, it
    // lets the write fail with an error that the log can handle.
    const auto ignoreSignal = std::signal(SIGXFSZ, SIG_IGN);
    // The file holds 5 bytes, so the limit is 13. The next line needs 43 with its line end and
    // could leave 8 bytes of itself behind. The line two would fit alone in 5 bytes, but has to
    // wait behind it to keep the order.
    limit.rlim_cur = std::filesystem::file_size(path) + 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    log.write("a line too long for the room that is left");
    flusher.flushAll();
    log.write("two");
    flusher.flushAll();
    // Read while the limit still holds. Limit and signal handling are then put back before the
    // checks, because a failed ASSERT leaves the test at once and the limit applies to the whole
    // process.
    const std::string onDisk = readAll(path);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, ignoreSignal);
    EXPECT_EQ(onDisk, "one\r\n") << "nothing of a line that did not fit";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind("Could not write " + path.string() + ": ", 0), 0u) << told[0];
    // Room again: the next round writes the kept lines, whole and in order.
    flusher.flushAll();
    EXPECT_FALSE(log.failing());
    EXPECT_EQ(readAll(path), "one\r\na line too long for the room that is left\r\ntwo\r\n");
    std::filesystem::remove(path);
}

#endif

// The directory does not exist, so opening fails; the write must get through that and leave the
// log closed.
TEST(SessionLog, StaysClosedWhenTheFileCannotBeOpened) {
    talk::log::SessionLog log([] { return base::CivilTime{}; });
    log.configure("/nonexistent-dir/x.log", talk::log::LogKind::Console, "net", "Console");
    log.write("line");
    EXPECT_FALSE(log.isOpen());
}

}  // namespace
