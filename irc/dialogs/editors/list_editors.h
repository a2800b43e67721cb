#pragma once
/// The list editors behind the lists page: "Add a friend", "Edit friend" with its "Add mask",
/// "Add channel" and help windows, and "Add Enemy" and "Add Ignore". Each opens once. The three
/// dialogs with a nick lookup share one dialog class; the engine's answers reach the open one of
/// their kind by a posted message. Every change goes straight into the engine's lists.

#include "irc/dialogs/framework/help_window.h"
#include "irc/dialogs/framework/modeless_dialog.h"
#include "irc/engine/state/editor_lookups.h"

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace irc {
class Engine;
}

namespace irc::dialogs {

/// The three lookup dialogs, by the lookup kind they queue.
enum class LookupEditor { FriendMask, Enemy, Ignore };

class ListEditors {
public:
    ListEditors(const DialogEnvironment& environment, Engine& engine);
    ~ListEditors();
    ListEditors(const ListEditors&) = delete;
    ListEditors& operator=(const ListEditors&) = delete;

    /// `added` is told the line the lists page gains.
    using Added = std::function<void(const std::string&)>;
    void openAddFriend(HWND around, Added added);
    void openAddEnemy(HWND around, Added added);
    void openAddIgnore(HWND around, Added added);
    /// The friend's editor at its own place; nothing when the friend is gone.
    void openEditFriend(const std::string& name);
    /// The enemy's editor centred on `around`; nothing when the enemy is gone.
    void openEditEnemy(const std::string& hostMask, HWND around);

    HWND window(int templateId) const;
    void closeAll();

    /// The engine thread: a lookup's answer for the open dialog of its kind.
    void lookupAnswered(const EditorLookupAnswer& answer);

private:
    friend class LookupDialog;
    friend class EditFriendDialog;
    friend class EditEnemyDialog;
    struct Slot {
        ModelessDialog* dialog = nullptr;
    };
    /// Opens `dialog` into the slot of its template unless that slot is taken.
    template <class Dialog, class... Arguments>
    Dialog* openOnce(int templateId, HWND around, Arguments&&... arguments);
    std::vector<EditorLookupAnswer> takeAnswers(LookupEditor editor);
    void listenFor(LookupEditor editor, HWND window) {
        targets_[static_cast<std::size_t>(editor)].store(window);
    }

    DialogEnvironment environment_;
    Engine& engine_;
    std::vector<std::pair<int, ModelessDialog*>> slots_;
    HelpWindow friendHelp_;
    std::array<std::atomic<HWND>, 3> targets_{};
    std::mutex answersMutex_;
    std::vector<EditorLookupAnswer> answers_;
};

}  // namespace irc::dialogs
