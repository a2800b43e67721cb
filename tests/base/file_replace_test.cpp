/*
 * Exercises whole-file replacement, its error-reporting form, reading back, and the clean-up of
 * temporary copies, on real files. Each fixture test works in a directory of its own, and several
 * count its entries to show that no temporary copy stays behind.
 */
#include "base/file_replace.h"
#include "base/file_read.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// An unreadable file becomes a marker text, so a comparison fails with a message instead of
// dereferencing an empty optional.
std::string readAll(const std::filesystem::path& path) {
    return base::readFile(path).value_or("(unreadable)");
}

class FileReplace : public testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so the tests of this fixture do not touch
        // one another's files.
        directory = std::filesystem::temp_directory_path() /
                    ("velloran-replace-" +
                     std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, which would upset the entry
        // counts.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::filesystem::path directory;
};

TEST_F(FileReplace, WritesANewFileAndReplacesAnOldOne) {
    const auto file = directory / "irc.ini";
    ASSERT_TRUE(base::replaceFile(file, "[IRC Engine]\r\nnickname=a\r\n"));
    EXPECT_EQ(readAll(file), "[IRC Engine]\r\nnickname=a\r\n");
    // Shorter than the first content, so an overwrite without truncation would leave a visible
    // tail.
    ASSERT_TRUE(base::replaceFile(file, "short"));
    EXPECT_EQ(readAll(file), "short");
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1);
}

TEST_F(FileReplace, AFailedWriteLeavesTheOldFile) {
    const auto file = directory / "lists.ini";
    ASSERT_TRUE(base::replaceFile(file, "old"));
    EXPECT_FALSE(base::replaceFile(directory / "missing" / "lists.ini", "new"));
    // A directory in the way cannot be replaced by a file.
    std::filesystem::create_directories(directory / "blocked");
    EXPECT_FALSE(base::replaceFile(directory / "blocked", "new"));
    EXPECT_EQ(readAll(file), "old");
    EXPECT_TRUE(std::filesystem::is_directory(directory / "blocked"));
}

TEST_F(FileReplace, ReadsBackEveryByteAndTellsAMissingFile) {
    const auto file = directory / "picture.bin";
    // The explicit length of 11 keeps the bytes after the embedded zero, where a plain C string
    // would stop at "GIF89a".
    const std::string bytes("GIF89a\0\r\n\x1a\xff", 11);
    ASSERT_TRUE(base::replaceFile(file, bytes));
    EXPECT_EQ(base::readFile(file), bytes);
    EXPECT_EQ(base::readFile(directory / "absent.bin"), std::nullopt);
}

TEST_F(FileReplace, AFailureIsReportedAndLeavesNoCopy) {
    const auto file = directory / "talk.ini";
    ASSERT_TRUE(base::replaceFile(file, "old"));
    const std::error_code missing = base::replaceFileReporting(directory / "missing" / "talk.ini", "new");
    // Comparing with std::errc matches by error condition, so a system-specific code for a missing
    // path is accepted too.
    EXPECT_EQ(missing, std::errc::no_such_file_or_directory);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1);
}

TEST_F(FileReplace, AStartRemovesTheCopiesOfWritersThatAreGone) {
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {"talk.ini.new4242", true},     // a copy by a process that was killed
        {"lists.ini.new4242-7", true},  // the same, from a whole-file replace
        {"irc.ini.new77", false},       // its writer is still at work
        {"talk.ini", false},            // the files themselves
        {"notes.new", false},           // names that only look alike
        {"talk.ini.new12x", false},    {"plain.new4242", false},
    };
    for (const Case& each : cases) {
        // The temporary stream closes at the end of the statement, so no handle is open when the
        // clean-up runs.
        std::ofstream(directory / each.name) << "x";
    }
    // The predicate answers whether a process id is still running; only 77 is, so its copy stays
    // and the two copies of 4242 go.
    const int removed = base::removeLeftoverCopies(directory, [](std::uint32_t id) { return id == 77; });
    EXPECT_EQ(removed, 2);
    for (const Case& each : cases) {
        EXPECT_EQ(std::filesystem::exists(directory / each.name), !each.removed) << each.name;
    }
}

}  // namespace
