// Reading a channel-list file on its own thread: whole lines, broken lines skipped, the filter,
// and an end that is told once the last batch waits.

#include "irc/dialogs/channel_list/list_file_reader.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <unistd.h>

namespace irc::dialogs {
namespace {

// Writes a list file to a temporary path, has the reader work through it, and gathers the batches
// on the test's own thread. The reader's callback only raises a flag and wakes that thread; the
// rows are fetched with take() until a batch says it is done. The process id in the file name
// keeps test processes running side by side apart, and the destructor removes the file.
class ListFileReaderTest : public ::testing::Test {
protected:
    ListFileReaderTest()
        : path(std::filesystem::temp_directory_path() / ("velloran-reader-" + std::to_string(::getpid()))) {}
    ~ListFileReaderTest() override { std::filesystem::remove(path); }

    // Binary mode keeps each "\r\n" as written. The temporary stream closes at the end of the
    // statement, so the text is in the file before a reader opens it.
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    /// Reads the whole file, waiting for the reader to say it is done.
    std::vector<ChannelListRow> readAll(ChannelFilter filter = {}) {
        // The callback uses these three locals by reference. They are declared before the reader
        // and so are destroyed after it.
        std::mutex mutex;
        std::condition_variable told;
        bool waiting = false;
        std::unique_ptr<ListFileReader> reader = ListFileReader::start(path.string(), std::move(filter), [&] {
            const std::lock_guard<std::mutex> lock(mutex);
            waiting = true;
            told.notify_one();
        });
        EXPECT_NE(reader, nullptr);
        if (!reader) {
            return {};
        }
        serverName = reader->serverName();
        std::vector<ChannelListRow> rows;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                told.wait(lock, [&] { return waiting; });
                // Cleared before take(), so a batch that arrives during the take raises the flag
                // again and the loop comes back for it. Clearing it afterwards could lose that
                // wake and leave the wait hanging.
                waiting = false;
            }
            ListFileReader::Batch batch = reader->take();
            // The batch marked done may carry rows as well, so they are added before done is
            // checked.
            rows.insert(rows.end(), batch.rows.begin(), batch.rows.end());
            if (batch.done) {
                return rows;
            }
        }
    }

    std::filesystem::path path;
    std::string serverName;
};

TEST_F(ListFileReaderTest, ReadsWholeLinesAndSkipsThoseWithoutACount) {
    const std::string longTopic(3000, 't');
    // "#broken" has no count, "#bad" has "x" where the count belongs, and one line is empty. All
    // three are skipped, which leaves #linux and #long.
    write("hub.example.net\r\n#linux 120 all about it\r\n#broken\r\n#long 9 " + longTopic +
          "\r\n\r\n#bad x y\r\n");
    const std::vector<ChannelListRow> rows = readAll();
    EXPECT_EQ(serverName, "hub.example.net");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].topic, "all about it");
    EXPECT_EQ(rows[1].topic, longTopic) << "a long line stays one row, without its line end";
}

TEST_F(ListFileReaderTest, AppliesTheFilterToManyRows) {
    std::string text = "hub.example.net\r\n";
    for (int i = 0; i < 2000; ++i) {
        text += "#c" + std::to_string(i) + " " + std::to_string(i % 10) + " topic\r\n";
    }
    write(text);
    // The counts run from 0 to 9 over and over, so one row in ten has at least 9 users: 2000 / 10
    // = 200.
    EXPECT_EQ(readAll(ChannelFilter{.minimumUsers = 9}).size(), 200u);
    EXPECT_EQ(readAll().size(), 2000u);
}

TEST_F(ListFileReaderTest, RefusesAFileThatCannotBeRead) {
    // Nothing was written in this test, so the path does not exist. The refusal comes as a null
    // return from start().
    EXPECT_EQ(ListFileReader::start((path / "missing").string(), {}, [] {}), nullptr);
}

}  // namespace
}  // namespace irc::dialogs
