#pragma once
/// The user's own buddy icon on the "Buddy Icons" page: which connection the picture on screen
/// belongs to, the 7 KB limit, and telling the media of a new picture. The connection combo keeps
/// each line's medium id and connection id and looks the connection up at each use, since a
/// connection's group goes away when its console closes, also while the page is open.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sdk/host_request.h"
#include "talk/core/settings/talk_settings.h"

namespace talk::prefs {

/// The largest own icon accepted, in bytes.
inline constexpr std::int64_t kMaxOwnIconBytes = 7168;
/// A medium id that marks a group that takes no own icon.
inline constexpr int kNoIconMedium = -2;
inline constexpr const char* kNoConnectionsText = "No Active Connections";

/// A connection of the group list as it is now.
struct LiveConnection {
    int mediumId = 0;
    int connectionId = 0;
    std::string ownNick;
    std::string connectionName;
    std::int32_t engineNumber = 0;
};

/// What the page needs of `talk` for the own icon.
class OwnIconHost {
public:
    virtual ~OwnIconHost() = default;
    /// The group list, in order.
    virtual std::vector<LiveConnection> connections() const = 0;
    virtual std::string mediumName(int mediumId) const = 0;
    /// The file's size, or nothing when it cannot be read.
    virtual std::optional<std::int64_t> fileSize(const std::string& path) const = 0;
    /// Seconds since 1970.
    virtual std::int64_t now() const = 0;
    virtual sdk::RequestPort& requests() = 0;
};

/// One line of the connection combo: "nick (medium)", or "No Active Connections" without a key.
struct ConnectionChoice {
    std::string text;
    std::optional<std::pair<int, int>> key;  ///< medium id, connection id
};

/// The combo's lines: every connection whose id is not negative, or the one "none" line.
std::vector<ConnectionChoice> connectionChoices(const OwnIconHost& host);
/// The connection a line names, if it is still there.
std::optional<LiveConnection> findConnection(const OwnIconHost& host, const ConnectionChoice& choice);

/// The record key of the picture on screen: medium -1 and no name for one icon for all; else the
/// chosen connection's medium and name. Nothing when the picture controls are to be disabled.
struct IconKey {
    int mediumId = settings::kDefaultMedium;
    std::optional<std::string> connectionName;
};
std::optional<IconKey> iconKey(const OwnIconHost& host, bool oneForAll, const ConnectionChoice* chosen);

/// The record for a key (names without regard to case), appended empty when there is none.
settings::PersonalBuddyIcon& iconRecord(settings::TalkSettings& settings, const IconKey& key);

enum class IconCheck {
    accepted,
    tooLarge,    ///< "The file size must be less than 7k"
    unreadable,  ///< the picture stays as it was
};
IconCheck checkChosenIcon(std::optional<std::int64_t> size);

/// Makes `file` (empty: none) the picture of the key's record and tells the media at once: every
/// connection whose id is not -1 while one icon serves all, else the chosen one. False when there
/// is no key. Independent of Apply and Cancel.
bool setOwnIcon(settings::TalkSettings& settings, OwnIconHost& host, bool oneForAll,
                const ConnectionChoice* chosen, const std::string& file);

/// A buddy icon downloaded from a link becomes the icon of every connection: the last own-icon
/// record (one for all media is made when there is none) takes a copy of the file at
/// "buddyicons\mybuddyicon" of the configuration directory, and every connection whose id is not
/// -1 is told. False, with nothing changed or sent, when that record belongs to one medium or the
/// copy fails.
bool adoptDownloadedIcon(settings::TalkSettings& settings, OwnIconHost& host, const std::string& downloaded,
                         const std::filesystem::path& configDirectory);

}  // namespace talk::prefs
