#pragma once
/// The rules of the List Channels dialog that need no window: the LIST line a filtering server is
/// sent, the filter the engine applies for other servers, the channel-list file's name and lines,
/// and the captions. The dialog keeps the connection id, the count and the mode as state; the
/// caption only shows them.

#include "irc/engine/state/channel_list_feed.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace irc::dialogs {

/// The filter fields as typed; empty means unused.
struct ListFilterFields {
    std::string minimumUsers = "0";
    std::string maximumUsers = "9999";
    std::string match;
    std::string notMatch;
    std::string createdAfter;
    std::string createdBefore;
    std::string topicOlder;
    std::string topicNotOlder;
};

/// Server kinds whose LIST takes no filters, so the engine filters the replies itself.
bool engineFilters(int serverKind);

/// "LIST " and the filters the server understands, ending in its line feed.
std::string serverListLine(const ListFilterFields& fields);

/// The filter the engine (or the file reader) applies to each channel.
ChannelFilter channelFilter(const ListFilterFields& fields);

/// The default file name for a server: its name made safe for a file name, "-list.txt" appended.
std::string defaultListFileName(std::string_view serverName);
/// The one path used to create, append, read and delete a list file: the user directory and the
/// name with anything that could leave the directory replaced.
std::string listFilePath(std::string_view userDirectory, std::string_view fileName);

/// One channel of a list file ("channel users topic", the line end dropped); nothing for a line
/// without a channel and a count.
using ListRow = ChannelListRow;
std::optional<ListRow> parseListLine(std::string_view line);

/// Captions: "%s{%d}, [%d] channels." while or after a list arrives from a connection, and
/// "File read: %s, [%d] channels." after a file was read.
std::string fetchedCaption(std::string_view serverName, int connectionId, int count);
std::string fileCaption(std::string_view serverName, int count);

}  // namespace irc::dialogs
