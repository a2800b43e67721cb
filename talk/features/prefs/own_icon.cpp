/*
 * Keeps the stored own-icon records in step with what the live connections are told. A line of the
 * connection combo is resolved against the host's current list and turned into a record key, and
 * the matching record is found or appended. Setting a picture writes that record first, then
 * stamps it and sends one request per connection. A downloaded icon is copied to a fixed place and
 * goes to the last record instead of a keyed one. No connection is held between calls, because the
 * list is asked for again on each one.
 */
#include "talk/features/prefs/own_icon.h"

#include <algorithm>

#include "base/ascii.h"
#include "sdk/medium_requests.h"

namespace talk::prefs {
namespace {

// Two missing names match, but a missing name does not match a present one, not even an empty
// string. This keeps the one-for-all record, which has no name, apart from named ones.
bool sameName(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return base::equalsFolded(*a, *b);
}

void tellMedium(OwnIconHost& host, const LiveConnection& connection, const std::string& file,
                std::int64_t time) {
    sdk::OwnBuddyIconRequest request{};
    request.connectionId = connection.connectionId;
    request.mediumId = connection.mediumId;
    // An empty file name goes out as a null path, meaning no picture. Otherwise the pointer refers
    // to the caller's string, which must stay alive during the send.
    request.path = file.empty() ? nullptr : file.c_str();
    request.timeStamp = static_cast<std::int32_t>(time);
    sdk::HostSender(host.requests()).send(request, connection.engineNumber);
}

}  // namespace

std::vector<ConnectionChoice> connectionChoices(const OwnIconHost& host) {
    std::vector<ConnectionChoice> choices;
    for (const LiveConnection& connection : host.connections()) {
        if (connection.connectionId >= 0) {
            choices.push_back({connection.ownNick + " (" + host.mediumName(connection.mediumId) + ")",
                               std::pair{connection.mediumId, connection.connectionId}});
        }
    }
    if (choices.empty()) {
        // The combo gets at least one line; this one has no key, so findConnection yields nothing
        // for it.
        choices.push_back({kNoConnectionsText, std::nullopt});
    }
    return choices;
}

std::optional<LiveConnection> findConnection(const OwnIconHost& host, const ConnectionChoice& choice) {
    if (!choice.key) {
        return std::nullopt;
    }
    for (LiveConnection& connection : host.connections()) {
        if (connection.mediumId == choice.key->first && connection.connectionId == choice.key->second) {
            // connections() returns its own vector, so moving the element out of it leaves the
            // host's data alone.
            return std::move(connection);
        }
    }
    return std::nullopt;
}

std::optional<IconKey> iconKey(const OwnIconHost& host, bool oneForAll, const ConnectionChoice* chosen) {
    if (oneForAll) {
        return IconKey{};
    }
    const std::optional<LiveConnection> connection =
        chosen != nullptr ? findConnection(host, *chosen) : std::nullopt;
    // A line whose connection has gone since the combo was filled ends here too, the same as a
    // group that takes no icon.
    if (!connection || connection->mediumId == kNoIconMedium) {
        return std::nullopt;
    }
    return IconKey{connection->mediumId, connection->connectionName};
}

settings::PersonalBuddyIcon& iconRecord(settings::TalkSettings& settings, const IconKey& key) {
    auto& icons = settings.personalIcons;
    const auto found = std::find_if(icons.begin(), icons.end(), [&](const settings::PersonalBuddyIcon& icon) {
        return icon.mediumId == key.mediumId && sameName(icon.realname, key.connectionName);
    });
    if (found != icons.end()) {
        return *found;
    }
    // The returned reference points into the vector, so a later append can invalidate it. Use it
    // at once or look the record up again.
    settings::PersonalBuddyIcon& added = icons.emplace_back();
    added.mediumId = key.mediumId;
    added.realname = key.connectionName;
    return added;
}

IconCheck checkChosenIcon(std::optional<std::int64_t> size) {
    if (!size) {
        return IconCheck::unreadable;
    }
    // The limit itself passes: 7168 bytes are accepted and 7169 are too large.
    return *size > kMaxOwnIconBytes ? IconCheck::tooLarge : IconCheck::accepted;
}

bool setOwnIcon(settings::TalkSettings& settings, OwnIconHost& host, bool oneForAll,
                const ConnectionChoice* chosen, const std::string& file) {
    const std::optional<IconKey> key = iconKey(host, oneForAll, chosen);
    if (!key) {
        return false;
    }
    // The media may answer inside a request, so the record is found again after each one.
    iconRecord(settings, *key).fileName = file;
    if (oneForAll) {
        for (const LiveConnection& connection : host.connections()) {
            if (connection.connectionId == -1) {
                continue;
            }
            const std::int64_t time = host.now();
            iconRecord(settings, *key).timestamp = time;
            tellMedium(host, connection, file, time);
        }
    } else if (const std::optional<LiveConnection> connection = findConnection(host, *chosen)) {
        // `chosen` is not null here, since iconKey gives no key without it when icons are per
        // connection.
        const std::int64_t time = host.now();
        iconRecord(settings, *key).timestamp = time;
        tellMedium(host, *connection, file, time);
    }
    return true;
}

bool adoptDownloadedIcon(settings::TalkSettings& settings, OwnIconHost& host, const std::string& downloaded,
                         const std::filesystem::path& configDirectory) {
    const bool madeRecord = settings.personalIcons.empty();
    if (madeRecord) {
        settings.personalIcons.push_back(settings::PersonalBuddyIcon{});
    }
    settings::PersonalBuddyIcon& icon = settings.personalIcons.back();
    // Takes back the record added above, so that a failed attempt leaves the list as long as it
    // was.
    const auto giveUp = [&] {
        if (madeRecord) {
            settings.personalIcons.pop_back();
        }
        return false;
    };
    if (icon.mediumId != settings::kDefaultMedium) {
        return giveUp();
    }
    const std::filesystem::path folder = configDirectory / "buddyicons";
    const std::filesystem::path target = folder / "mybuddyicon";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that could not be made shows up as a failed copy, so the error of
    // create_directories is not tested by itself.
    if (!std::filesystem::copy_file(downloaded, target, std::filesystem::copy_options::overwrite_existing,
                                    error) ||
        error) {
        return giveUp();
    }
    icon.fileName = target.string();
    icon.timestamp = host.now();
    for (const LiveConnection& connection : host.connections()) {
        if (connection.connectionId != -1) {
            tellMedium(host, connection, icon.fileName, icon.timestamp);
        }
    }
    return true;
}

}  // namespace talk::prefs
