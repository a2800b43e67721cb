#include "win32/ini_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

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
    std::optional<win32::IniFile> ini;
};

TEST_F(IniFileTest, TellsAnAbsentKeyFromAnEmptyOne) {
    ASSERT_TRUE(ini->write("Channel", "Flash Windows", ""));
    EXPECT_EQ(ini->find("Channel", "Flash Windows"), std::optional<std::string>(""));
    EXPECT_EQ(ini->find("Channel", "History Size"), std::nullopt);
    EXPECT_EQ(ini->read("Channel", "History Size", "300"), "300");
}

TEST_F(IniFileTest, ReadsLongValuesWhole) {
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

}  // namespace
