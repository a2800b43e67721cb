/*
 * Gathers the rows of one running channel list until the dialog takes them. begin resets the state
 * and opens the file, addRow filters and queues rows, finish queues the end status, and take
 * empties the queue. addRow and finish return true only for the first addition since the queue was
 * last emptied, which is when the caller must tell the dialog. stop ends the list and closes its
 * file but leaves queued rows to be taken.
 */
#include "irc/engine/state/channel_list_feed.h"

#include "irc/engine/protocol/mask_match.h"

#include <charconv>

namespace irc {
namespace {

int decimal(std::string_view text) {
    // Text with no leading number, or one too large for an int, leaves 0; "12x" gives 12.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

bool ChannelFilter::passes(std::string_view channel, int users) const {
    if (minimumUsers && users < *minimumUsers) {
        return false;
    }
    if (maximumUsers && users > *maximumUsers) {
        return false;
    }
    return !mask || matchMask(*mask, channel);
}

std::string listFileLine(std::string_view channel, std::string_view users, std::string_view topic) {
    std::string line;
    line.reserve(channel.size() + users.size() + topic.size() + 4);
    line.append(channel).append(" ").append(users).append(" ").append(topic).append("\r\n");
    return line;
}

void ChannelListFeed::attach(ChannelListSink* sink) {
    if (sink == nullptr) {
        stop();
        waiting_ = {};
        told_ = false;
    }
    sink_ = sink;
}

bool ChannelListFeed::begin(int connectionId, ChannelFilter filter, const std::string& filePath,
                            std::string_view serverName) {
    if (sink_ == nullptr) {
        return false;
    }
    // An earlier list's file is closed before the new one is opened, which matters when both have
    // the same path.
    stop();
    waiting_ = {};
    told_ = false;
    running_ = true;
    connectionId_ = connectionId;
    filter_ = std::move(filter);
    if (!filePath.empty()) {
        file_.reset(std::fopen(filePath.c_str(), "wb"));
        if (file_) {
            const std::string first = std::string(serverName) + "\r\n";
            std::fwrite(first.data(), 1, first.size(), file_.get());
        }
    }
    return true;
}

bool ChannelListFeed::addRow(int connectionId, std::string_view channel, std::string_view users,
                             std::string_view topic) {
    if (!running_ || sink_ == nullptr || connectionId != connectionId_) {
        return false;
    }
    const int count = decimal(users);
    if (filter_.active() && !filter_.passes(channel, count)) {
        return false;
    }
    if (file_) {
        const std::string line = listFileLine(channel, users, topic);
        std::fwrite(line.data(), 1, line.size(), file_.get());
    }
    waiting_.rows.push_back(ChannelListRow{std::string(channel), count, std::string(topic)});
    return tell();
}

bool ChannelListFeed::finish(int connectionId, std::string status) {
    if (!running_ || connectionId != connectionId_) {
        return false;
    }
    // The list is stopped before the sink is looked at, so the file is closed even with no dialog
    // attached.
    stop();
    if (sink_ == nullptr) {
        return false;
    }
    waiting_.endStatus = std::move(status);
    return tell();
}

void ChannelListFeed::abandon() {
    stop();
}

ChannelListFeed::Batch ChannelListFeed::take() {
    Batch taken = std::move(waiting_);
    // A moved-from optional still counts as set, so without this reset an endStatus would be
    // delivered again with the next batch.
    waiting_ = {};
    told_ = false;
    return taken;
}

bool ChannelListFeed::tell() {
    if (told_) {
        return false;
    }
    told_ = true;
    return true;
}

void ChannelListFeed::stop() {
    running_ = false;
    filter_ = {};
    file_.reset();
}

}  // namespace irc
