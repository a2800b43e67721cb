// "C&lear Cache" on real files: the two window sections go, every other byte stays, and a file
// that cannot be read or written whole leaves talk.ini as it was.
#include "talk/features/prefs/cache_clearing.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

namespace talk::prefs {
namespace {

TEST(CacheClearing, DropsOnlyTheWindowSections) {
    // The text probes the edges: a line before the first section, a section whose name merely
    // begins with ChannelLocation, and a last line without a line end. All three must survive.
    const std::string text =
        "top=1\r\n[ChannelLocation]\r\n#a=1,2\r\n[Display]\r\nTime Stamps=1\r\n[Container]\r\nx=y\r\n"
        "[ChannelLocationOther]\r\nz=1\r\n[Fonts]\r\nFace=Arial";
    EXPECT_EQ(
        withoutWindowCache(text),
        "top=1\r\n[Display]\r\nTime Stamps=1\r\n[ChannelLocationOther]\r\nz=1\r\n[Fonts]\r\nFace=Arial");
    // The explicit length of 6 keeps the bytes after the embedded NUL, where construction from a
    // plain literal would stop.
    const std::string binary = std::string("a=\x1A\0b\n", 6) + "[Container]\nq\n";
    EXPECT_EQ(withoutWindowCache(binary), std::string("a=\x1A\0b\n", 6));
}

class CacheFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        directory = std::filesystem::temp_directory_path() / ("velloran-cache-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory / "temp");
    }
    void TearDown() override { std::filesystem::remove_all(directory); }
    static void write(const std::filesystem::path& path, const std::string& text) {
        // Binary mode stops line ends from being translated. The temporary stream closes at the
        // end of the statement, so the file is complete before the next step reads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path directory;
};

TEST_F(CacheFiles, ReplacesTalkIniAndLeavesTheCopy) {
    const std::filesystem::path ini = directory / "talk.ini";
    write(ini, "[Container]\r\nAway=1\r\n[Display]\r\nA=\x1A\r\n");
    ASSERT_TRUE(clearWindowCache(ini, directory / "temp" / "cache.ini"));
    EXPECT_EQ(read(ini), "[Display]\r\nA=\x1A\r\n");
    EXPECT_EQ(read(directory / "temp" / "cache.ini"), "[Display]\r\nA=\x1A\r\n");
}

TEST_F(CacheFiles, AFailedStepLeavesTalkIniUntouched) {
    const std::filesystem::path ini = directory / "talk.ini";
    // Nothing has written talk.ini yet; the failed call must not create it either.
    EXPECT_FALSE(clearWindowCache(ini, directory / "temp" / "cache.ini"));  // no talk.ini
    EXPECT_FALSE(std::filesystem::exists(ini));

    write(ini, "[Container]\r\nAway=1\r\n");
    // The copy cannot be written because its folder does not exist, and talk.ini must then keep
    // even the section that would have been dropped.
    EXPECT_FALSE(clearWindowCache(ini, directory / "no such folder" / "cache.ini"));
    EXPECT_EQ(read(ini), "[Container]\r\nAway=1\r\n");
}

}  // namespace
}  // namespace talk::prefs
