/*
 * Streams a list file from a worker thread to an owner that collects rows at its own pace. run()
 * parses and filters into a local vector, and hand() moves that into the shared batch under the
 * mutex. The owner is signalled through the callback and then calls take(), which empties the
 * batch and re-arms the signal.
 */
#include "irc/dialogs/channel_list/list_file_reader.h"

#include "irc/dialogs/channel_list/channel_list_rules.h"

namespace irc::dialogs {
namespace {

/// Rows gathered before they are handed over; the owner takes whatever waits when it is told.
constexpr std::size_t kRowsPerHandOver = 256;

void dropLineEnd(std::string& line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
        line.pop_back();
    }
}

}  // namespace

std::unique_ptr<ListFileReader> ListFileReader::start(const std::string& path, ChannelFilter filter,
                                                      std::function<void()> waiting) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return nullptr;
    }
    std::string serverName;
    // Consuming the name here leaves the stream at the first channel line, where run() picks up.
    std::getline(file, serverName);
    dropLineEnd(serverName);
    return std::unique_ptr<ListFileReader>(
        new ListFileReader(std::move(file), std::move(serverName), std::move(filter), std::move(waiting)));
}

// The thread starts inside the initialiser list, which is sound because `thread_` is declared
// last: the members run() uses already exist.
ListFileReader::ListFileReader(std::ifstream file, std::string serverName, ChannelFilter filter,
                               std::function<void()> waiting)
    : file_(std::move(file)),
      serverName_(std::move(serverName)),
      filter_(std::move(filter)),
      waiting_(std::move(waiting)),
      thread_([this] { run(); }) {}

// Must not run on the reader's own thread, for instance from `waiting`, since a thread cannot join
// itself.
ListFileReader::~ListFileReader() {
    stop_.store(true);
    thread_.join();
}

void ListFileReader::run() {
    std::vector<ChannelListRow> rows;
    std::string line;
    while (!stop_.load() && std::getline(file_, line)) {
        std::optional<ChannelListRow> row = parseListLine(line);
        if (!row || (filter_.active() && !filter_.passes(row->channel, row->users))) {
            continue;
        }
        rows.push_back(std::move(*row));
        if (rows.size() >= kRowsPerHandOver) {
            hand(rows, false);
        }
    }
    // Hands over the remainder, even when empty, so that `done` reaches the owner.
    hand(rows, true);
}

void ListFileReader::hand(std::vector<ChannelListRow>& rows, bool done) {
    bool tell = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        batch_.rows.insert(batch_.rows.end(), std::make_move_iterator(rows.begin()),
                           std::make_move_iterator(rows.end()));
        batch_.done = batch_.done || done;
        // Only the first hand-over since the last take() signals; later ones just add to the
        // waiting batch.
        tell = !told_;
        told_ = true;
    }
    rows.clear();
    // Called with the mutex released, so the callback may itself call take().
    if (tell && !stop_.load() && waiting_) {
        waiting_();
    }
}

ListFileReader::Batch ListFileReader::take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    Batch taken = std::move(batch_);
    batch_ = {};
    batch_.done = false;
    // Cleared under the same lock that empties the batch, so rows added afterwards signal again.
    told_ = false;
    return taken;
}

}  // namespace irc::dialogs
