#pragma once
/// What the Channel Manager's OK sends: the differences between the form and the channel as the
/// engine knows it, as TOPIC and MODE lines. The engine's record changes only when the server
/// confirms them.

#include "irc/engine/state/channel_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace irc::dialogs {

/// The form's fields: the topic, one box per mode bit, the key and the limit.
struct ChannelForm {
    std::string topic;
    /// `ChannelMode` bits of the checked boxes.
    std::uint8_t modes = 0;
    std::string key;
    std::string limit;
};

/// The form as the dialog opens on a record.
ChannelForm formFromRecord(const ChannelRecord& record);

enum class ChannelFormCheck { Ok, KeyRequired, LimitRequired };

/// The message box text of a failed check.
const char* checkText(ChannelFormCheck check);

struct ChannelFormResult {
    ChannelFormCheck check = ChannelFormCheck::Ok;
    /// The lines to send, each ending in its line feed; the dialog closes when the check passed.
    std::vector<std::string> lines;
};

/// `op` is true for a channel operator or an IRC operator: both may change what the channel allows.
ChannelFormResult applyChannelForm(const ChannelRecord& record, bool op, const ChannelForm& form);

/// Whether the form can be edited at all: topic (unless the channel is +t), modes, key and limit
/// for an operator; for anyone else only the topic of a channel without +t.
struct ChannelFormAccess {
    bool topic = false;
    bool modes = false;
};
ChannelFormAccess formAccess(const ChannelRecord& record, bool op);

/// The three cells of a ban or exception row: mask, setter and date (empty when unknown).
struct BanRow {
    std::string mask;
    std::string setBy;
    std::string date;
};
BanRow banRow(const BanEntry& entry, std::int64_t localOffset);

}  // namespace irc::dialogs
