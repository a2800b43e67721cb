/*
 * Runs win32::IniFile against real files in a temporary directory that is made afresh for each
 * test. Most tests write through one object and read back through the same one. The longest starts
 * ini_writer.exe on a file, kills it in the middle of its work and checks that what remains can be
 * read whole. An event named after this process's id tells the test when the writer has finished a
 * round.
 */
#include "win32/ini_file.h"
#include "win32/leftover_copies.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// The process id keeps test programs running side by side apart. The directory is also removed
// before use, because an earlier run with the same id may have left files in it.
class IniFileTest : public testing::Test {
protected:
    void SetUp() override {
        directory = std::filesystem::temp_directory_path() /
                    ("velloran-ini-" + std::to_string(::GetCurrentProcessId()));
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        ini.emplace((directory / "talk.ini").string());
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::filesystem::path directory;
    // Optional because IniFile has no default constructor and the path is known only in SetUp.
    std::optional<win32::IniFile> ini;
};

TEST_F(IniFileTest, TellsAnAbsentKeyFromAnEmptyOne) {
    ASSERT_TRUE(ini->write("Channel", "Flash Windows", ""));
    EXPECT_EQ(ini->find("Channel", "Flash Windows"), std::optional<std::string>(""));
    EXPECT_EQ(ini->find("Channel", "History Size"), std::nullopt);
    EXPECT_EQ(ini->read("Channel", "History Size", "300"), "300");
}

TEST_F(IniFileTest, ReadsLongValuesWhole) {
    // The system's profile functions cut a value to the buffer they are given, so 5000 characters
    // come back only if the reader makes enough room.
    const std::string perform(5000, 'x');
    ASSERT_TRUE(ini->write("profile", "perform", perform));
    EXPECT_EQ(ini->read("profile", "perform"), perform);
}

TEST_F(IniFileTest, ListsKeysAndSectionsAndRemovesThem) {
    ini->write("a", "one", "1");
    ini->write("a", "two", "2");
    ini->writeInt("b", "n", -7);
    EXPECT_EQ(ini->keys("a"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(ini->sections(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ini->readInt("b", "n", 0), -7);
    EXPECT_EQ(ini->readInt("b", "missing", 42), 42);
    ini->removeKey("a", "one");
    ini->removeSection("b");
    EXPECT_EQ(ini->keys("a"), (std::vector<std::string>{"two"}));
    EXPECT_EQ(ini->sections(), (std::vector<std::string>{"a"}));
}

/// Starts the writer on `ini`; it signals `roundDone` after each round. The caller kills it.
PROCESS_INFORMATION startWriter(const std::filesystem::path& ini, const std::string& roundDone) {
    char self[MAX_PATH]{};
    ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::filesystem::path writer = std::filesystem::path(self).parent_path() / "ini_writer.exe";
    std::string command = "\"" + writer.string() + "\" \"" + ini.string() + "\" " + roundDone;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        ADD_FAILURE() << "cannot start " << writer << ": error " << ::GetLastError();
    }
    return process;
}

TEST_F(IniFileTest, AProcessKilledWhileSavingLeavesTheOldFileOrTheNew) {
    constexpr int kRounds = 20;
    // Must equal kKeys in ini_writer.cpp, just as the values of 48 letters below must match what
    // it writes.
    constexpr int kKeys = 40;
    const std::filesystem::path path = directory / "saved.ini";
    const win32::IniFile saved(path.string());
    const std::string eventName = "velloran-ini-round-" + std::to_string(::GetCurrentProcessId());
    // Created before the first writer, which opens it by name. It resets itself, so one signal
    // ends one wait.
    HANDLE roundDone = ::CreateEventA(nullptr, FALSE, FALSE, eventName.c_str());
    for (int round = 0; round < kRounds; ++round) {
        const PROCESS_INFORMATION writer = startWriter(path, eventName);
        ASSERT_NE(writer.hProcess, nullptr);
        // Killed at a different point of a save each time: after a varying number of rounds.
        const HANDLE either[] = {roundDone, writer.hProcess};
        // Waits for 1, 2 or 3 finished rounds in turn. At least one is needed, so that all 40 keys
        // exist before the kill. The process handle is waited on as well, or a writer that ended
        // early would leave the test hanging.
        for (int wait = 0; wait < 1 + round % 3; ++wait) {
            ASSERT_EQ(::WaitForMultipleObjects(2, either, FALSE, INFINITE), WAIT_OBJECT_0)
                << "the writer ended by itself";
        }
        ::TerminateProcess(writer.hProcess, 1);
        ::WaitForSingleObject(writer.hProcess, INFINITE);
        ::CloseHandle(writer.hThread);
        ::CloseHandle(writer.hProcess);
        // The writer must have ended by now, which is why its handle was waited on after
        // TerminateProcess: removeLeftoverCopies spares the copies of a running process.
        const std::vector<std::string> keys = saved.keys("Settings");
        std::ifstream file(path, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        ASSERT_EQ(keys.size(), static_cast<std::size_t>(kKeys)) << "round " << round << ":\n" << text;
        for (const std::string& key : keys) {
            const std::string value = saved.read("Settings", key);
            // The kill may fall between two keys, so a mixture of old and new values is fine; a
            // single value that is cut or mixed is not.
            ASSERT_TRUE(value == std::string(48, 'a') || value == std::string(48, 'b'))
                << "round " << round << ": " << key << "=" << value;
        }
        // The copy the killed writer may have left goes at the next start.
        win32::removeLeftoverCopies(directory.string() + "\\");
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos)
                << "round " << round << ": " << entry.path().filename().string();
        }
    }
    ::CloseHandle(roundDone);
}

TEST_F(IniFileTest, ASectionIsReplacedWholeAndTheOthersStay) {
    ASSERT_TRUE(ini->write("Other", "kept", "1"));
    ASSERT_TRUE(ini->writeSection("Contacts", {{"c0", "ann"}, {"c1", "bob"}, {"c2", "carl"}}));
    // The shorter list must also drop c2, which writing key by key would leave behind.
    ASSERT_TRUE(ini->writeSection("Contacts", {{"c0", "ann"}, {"c1", "carl"}}));
    EXPECT_EQ(ini->keys("Contacts"), (std::vector<std::string>{"c0", "c1"}));
    EXPECT_EQ(ini->read("Contacts", "c1"), "carl");
    EXPECT_EQ(ini->read("Other", "kept"), "1");
    ASSERT_TRUE(ini->writeSection("Contacts", {}));
    EXPECT_TRUE(ini->keys("Contacts").empty());
}

TEST_F(IniFileTest, AReadOnlyFileIsLeftAsItWasAndTheWriteFails) {
    const std::filesystem::path path = directory / "locked.ini";
    const win32::IniFile locked(path.string());
    ASSERT_TRUE(locked.write("a", "one", "1"));
    ::SetFileAttributesA(path.string().c_str(), FILE_ATTRIBUTE_READONLY);
    // These are EXPECT and not ASSERT, so that a failure still reaches the line that makes the
    // file writable again for TearDown.
    EXPECT_FALSE(locked.write("a", "one", "2"));
    EXPECT_EQ(locked.read("a", "one"), "1");
    ::SetFileAttributesA(path.string().c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
