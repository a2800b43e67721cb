#pragma once
/// Reads a channel-list file on a thread of its own: whole lines, the line end dropped, lines
/// without a channel and a count skipped, the rest filtered. Rows are handed over in batches; the
/// owner is told once per batch. Ending the reader stops the thread and waits for it, so nothing is
/// told after that.

#include "irc/engine/state/channel_list_feed.h"

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace irc::dialogs {

class ListFileReader {
public:
    /// Opens the file and reads its first line (the server name); none when it cannot be read.
    /// `waiting` runs on the reader's thread whenever a batch or the end waits to be taken.
    static std::unique_ptr<ListFileReader> start(const std::string& path, ChannelFilter filter,
                                                 std::function<void()> waiting);
    ~ListFileReader();
    ListFileReader(const ListFileReader&) = delete;
    ListFileReader& operator=(const ListFileReader&) = delete;

    const std::string& serverName() const { return serverName_; }

    struct Batch {
        std::vector<ChannelListRow> rows;
        bool done = false;
    };
    Batch take();

private:
    ListFileReader(std::ifstream file, std::string serverName, ChannelFilter filter,
                   std::function<void()> waiting);
    void run();
    void hand(std::vector<ChannelListRow>& rows, bool done);

    std::ifstream file_;
    std::string serverName_;
    ChannelFilter filter_;
    std::function<void()> waiting_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    Batch batch_;
    bool told_ = false;
    std::thread thread_;
};

}  // namespace irc::dialogs
