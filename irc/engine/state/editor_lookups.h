#pragma once
/// Where the answers to the list editors' nick lookups go: the one lookup dialog of each kind
/// (friend mask, enemy, ignore), if it is still open. Called outside the engine lock.

#include <optional>
#include <string>

namespace irc {

struct EditorLookupAnswer {
    /// kLookupForFriendEditor, kLookupForEnemyEditor or kLookupForIgnoreEditor.
    int kind = 0;
    int connectionId = 0;
    std::string nick;
    /// The user@host the server gave; none when the server does not know the nick.
    std::optional<std::string> userHost;
};

class EditorLookupSink {
public:
    virtual ~EditorLookupSink() = default;
    virtual void editorLookupAnswered(const EditorLookupAnswer& answer) = 0;
};

}  // namespace irc
