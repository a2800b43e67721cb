#pragma once
/// The channel list on its way from a server to the List Channels dialog. The dialog starts a list
/// here under the engine lock; the 322 replies are filtered, appended to the list file (kept open
/// for the whole list) and gathered as rows, and the dialog is told once per batch that rows are
/// waiting, so a list of many thousand channels costs one window message per batch, not per line.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irc {

/// The filter the engine (or the file reader) applies for servers whose LIST takes no filters.
struct ChannelFilter {
    std::optional<int> minimumUsers;
    std::optional<int> maximumUsers;
    std::optional<std::string> mask;
    bool active() const { return minimumUsers || maximumUsers || mask; }
    bool passes(std::string_view channel, int users) const;
};

struct ChannelListRow {
    std::string channel;
    int users = 0;
    std::string topic;
};

/// The line a row adds to a list file, with its CR LF.
std::string listFileLine(std::string_view channel, std::string_view users, std::string_view topic);

/// Told, outside the engine lock and on the engine thread, that the feed has something to take.
class ChannelListSink {
public:
    virtual ~ChannelListSink() = default;
    virtual void channelListWaiting() = 0;
};

class ChannelListFeed {
public:
    /// The open dialog, or null when it closes; closing ends a running list and its file.
    void attach(ChannelListSink* sink);
    bool attached() const { return sink_ != nullptr; }

    /// Starts a list from a connection: the file is created anew with the server name as its first
    /// line (an empty path, or one that cannot be created, keeps no file). False when no dialog is
    /// attached.
    bool begin(int connectionId, ChannelFilter filter, const std::string& filePath,
               std::string_view serverName);
    bool running() const { return running_; }
    int connectionId() const { return connectionId_; }

    /// A 322 of a connection; true when the dialog must be told that rows wait.
    bool addRow(int connectionId, std::string_view channel, std::string_view users, std::string_view topic);
    /// The list's end (323) or refusal (263) with the status the dialog shows; true when it must be
    /// told. Another connection's end is not this list's.
    bool finish(int connectionId, std::string status);
    /// The dialog gave up waiting for the end: the list stops taking rows.
    void abandon();

    struct Batch {
        std::vector<ChannelListRow> rows;
        /// Set once, when the list has ended.
        std::optional<std::string> endStatus;
    };
    /// Takes what waits; the next row tells the dialog again.
    Batch take();

    ChannelListSink* sink() const { return sink_; }

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    bool tell();
    void stop();

    ChannelListSink* sink_ = nullptr;
    bool running_ = false;
    bool told_ = false;
    int connectionId_ = 0;
    ChannelFilter filter_;
    std::unique_ptr<std::FILE, CloseFile> file_;
    Batch waiting_;
};

}  // namespace irc
