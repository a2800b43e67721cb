/*
 * Runs the small windows that add and edit friends, enemies and ignores. ListEditors opens each
 * template at most once through openOnce and keeps it in slots_ until its onEnd removes it. The
 * dialogs hold names instead of pointers and look their friend or enemy up again under the engine
 * lock for every change, since it may be deleted meanwhile. Lookups travel in a circle: a
 * LookupDialog queues an entry and sends WHOIS, lookupAnswered stores the answer and posts a
 * message, and the dialog then fetches it with takeAnswers. Channel editors store the visible
 * fields before they show another channel.
 */
#include "irc/dialogs/editors/list_editors.h"

#include "base/ascii.h"
#include "irc/dialogs/editors/editor_ids.h"
#include "irc/dialogs/editors/lookup_rules.h"
#include "irc/dialogs/framework/connection_choices.h"
#include "irc/engine/engine.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace irc::dialogs {
namespace {

/// Posted to a lookup dialog when answers of its kind wait.
constexpr UINT kLookupAnswered = WM_APP + 3;

constexpr std::size_t kLongestField = 1023;

// What sets one lookup dialog apart: its template, its controls and the kind number. The kind goes
// out with the queued lookup and comes back in the answer, which is how an answer finds its
// dialog.
struct LookupSpec {
    int templateId;
    int mask;
    int server;
    int lookup;
    int status;
    int kind;
};

// The rows have to stand in the order of the LookupEditor values, because specOf uses the value as
// an index. lookupAnswered uses the same index for targets_.
constexpr LookupSpec kLookupSpecs[] = {
    {IRC_IDD_ADD_MASK, IRC_IDC_AM_MASK, IRC_IDC_AM_SERVER, IRC_IDC_AM_LOOKUP, IRC_IDC_AM_STATUS,
     kLookupForFriendEditor},
    {IRC_IDD_ADD_ENEMY, IRC_IDC_AE_MASK, IRC_IDC_AE_SERVER, IRC_IDC_AE_LOOKUP, IRC_IDC_AE_STATUS,
     kLookupForEnemyEditor},
    {IRC_IDD_ADD_IGNORE, IRC_IDC_AI_MASK, IRC_IDC_AI_SERVER, IRC_IDC_AI_LOOKUP, IRC_IDC_AI_STATUS,
     kLookupForIgnoreEditor},
};

const LookupSpec& specOf(LookupEditor editor) {
    // There is no range check; a new LookupEditor value needs its row in the table first.
    return kLookupSpecs[static_cast<std::size_t>(editor)];
}

/// The access letters' check boxes, by bit.
constexpr std::pair<int, unsigned> kFlagBoxes[] = {
    {IRC_IDC_EF_AUTO_OP, 1},    {IRC_IDC_EF_CHOPS, 2},          {IRC_IDC_EF_INVITE, 4},
    {IRC_IDC_EF_JOIN, 8},       {IRC_IDC_EF_NOTIFY_INVITE, 16}, {IRC_IDC_EF_OPS, 32},
    {IRC_IDC_EF_PROTECTED, 64}, {IRC_IDC_EF_UNBAN, 128},        {IRC_IDC_EF_VOICE, 256},
};

// Skips leading blanks and stops at the next blank or line break: "  bob smith" gives "bob". Text
// of blanks alone, or with a line break as its first character after the blanks, gives an empty
// word.
std::string firstWord(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = text.find_first_of(" \r\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Serves combo boxes and list boxes alike, as the caller names the two messages. The line must
// exist: for a bad index the length message returns -1, which becomes a huge size for the string.
// The text message also writes a closing null, which lands on the string's own terminator.
std::string listText(HWND control, UINT lengthMessage, UINT textMessage, LRESULT at) {
    std::string text(static_cast<std::size_t>(SendMessageA(control, lengthMessage, at, 0)), '\0');
    SendMessageA(control, textMessage, at, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

/// A dialog with one edit box whose OK the owner decides: true closes it.
class SimpleEditor final : public ModelessDialog {
public:
    // The button's number is passed in because not every template uses IDOK for it; the box that
    // adds a friend's channel has its own.
    SimpleEditor(const DialogEnvironment& environment, int field, int okButton,
                 std::function<bool(ModelessDialog&, const std::string&)> ok)
        : ModelessDialog(environment), field_(field), okButton_(okButton), ok_(std::move(ok)) {}

    bool open(int templateId, HWND around) {
        if (!create(templateId, nullptr)) {
            return false;
        }
        centreAndShow(around);
        // The focus is set after the window is shown, so the user can type at once.
        SetFocus(item(field_));
        return true;
    }

    void say(const char* text) const { tell(text, "Error"); }

private:
    bool onInit() override { return false; }
    bool onCommand(int control, int notification) override {
        if (control == okButton_) {
            // The owner's function runs while the dialog still exists, so it may use the reference
            // it gets. When it returns false, the window stays open with the typed text for
            // another try.
            if (ok_(*this, itemText(field_, kLongestField))) {
                close();
            }
            return true;
        }
        return ModelessDialog::onCommand(control, notification);
    }

    int field_;
    int okButton_;
    std::function<bool(ModelessDialog&, const std::string&)> ok_;
};

}  // namespace

/// Add mask, Add Enemy and Add Ignore: a nick or mask, optionally looked up on a connected server.
class LookupDialog final : public ModelessDialog {
public:
    /// `ok` gets the text and returns whether the dialog closes.
    LookupDialog(const DialogEnvironment& environment, ListEditors& owner, LookupEditor editor,
                 std::string subject, std::function<bool(LookupDialog&, const std::string&)> ok)
        : ModelessDialog(environment),
          owner_(owner),
          editor_(editor),
          subject_(std::move(subject)),
          ok_(std::move(ok)) {}

    bool open(int templateId, HWND around) {
        if (!create(templateId, nullptr)) {
            return false;
        }
        centreAndShow(around);
        SetFocus(item(spec().mask));
        return true;
    }

    void say(const char* text) const { tell(text, "Error"); }

private:
    const LookupSpec& spec() const { return specOf(editor_); }

    bool onInit() override {
        // Registers the window before the user can ask for a lookup; without it lookupAnswered
        // would have no target to post to.
        owner_.listenFor(editor_, window());
        const std::vector<ConnectionChoice> servers = owner_.engine_.withState(
            [](EngineState& state) { return connectionChoices(state, ChoiceName::ServerName); });
        for (auto it = servers.rbegin(); it != servers.rend(); ++it) {
            const auto line = SendMessageA(item(spec().server), CB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(it->text.c_str()));
            // The connection id is tied to the line that CB_ADDSTRING returned, so it stays with
            // its server name wherever the box places the text. lookUp reads the id back from
            // there and does not need the name.
            SendMessageA(item(spec().server), CB_SETITEMDATA, static_cast<WPARAM>(line),
                         static_cast<LPARAM>(it->connectionId));
        }
        SendMessageA(item(spec().server), CB_SETCURSEL, 0, 0);
        return false;
    }

    // Withdraws the handle that onInit registered, so later answers are not posted to a window
    // that is gone.
    void onDestroy() override { owner_.listenFor(editor_, nullptr); }

    // Sends a WHOIS for the first word of the mask field on the chosen server. The call does not
    // wait: the field and status are updated later, when answered() runs.
    void lookUp() {
        const std::string nick = firstWord(itemText(spec().mask, kLongestField));
        if (nick.empty()) {
            say("Please enter a mask/nickname!");
            return;
        }
        const LRESULT line = SendMessageA(item(spec().server), CB_GETCURSEL, 0, 0);
        // With no server selected there is no id, and the lookup ends in "Server not found!", just
        // as with a connection that has gone since the box was filled.
        const std::optional<int> connectionId =
            line == CB_ERR ? std::nullopt
                           : std::optional(static_cast<int>(SendMessageA(item(spec().server), CB_GETITEMDATA,
                                                                         static_cast<WPARAM>(line), 0)));
        const bool queued = owner_.engine_.withState([&](EngineState& state) {
            Connection* found = connectionId ? state.connections.find(*connectionId) : nullptr;
            // A link that is up but not yet registered is refused too, so WHOIS goes out only on a
            // session that has finished logging in.
            if (found == nullptr || found->state != LinkState::Connected || !found->registered) {
                return false;
            }
            // The entry is queued before the WHOIS is sent, and both happen in one withState call,
            // so the answer cannot come before its entry. For a friend's mask the subject is the
            // friend's name; the other two editors use the nick itself.
            found->lookups.queue(
                LookupEntry{.kind = spec().kind,
                            .key = nick,
                            .subject = editor_ == LookupEditor::FriendMask ? subject_ : nick});
            state.sendServer(*found, "WHOIS " + nick + "\n");
            return true;
        });
        if (!queued) {
            setItemText(spec().status, "Server not found!");
            return;
        }
        // Setting this after the send is early enough: the answer reaches the dialog as a posted
        // message, which is handled only after this method has returned to the message loop.
        asked_ = nick;
        setItemText(spec().status, "Looking up nickname...");
    }

    void answered() {
        // Takes all waiting answers of this kind and drops those for a nick other than the last
        // one asked. After asking for "bob" and then "ann", bob's answer is removed without
        // changing the fields. Upper and lower case do not matter in the comparison.
        for (const EditorLookupAnswer& answer : owner_.takeAnswers(editor_)) {
            if (!base::equalsFolded(answer.nick, asked_)) {
                continue;
            }
            if (const std::optional<LookupShown> shown = lookupShown(answer)) {
                // An answer may carry a status without a mask; what the user typed then stays in
                // the field.
                if (shown->mask) {
                    setItemText(spec().mask, *shown->mask);
                }
                setItemText(spec().status, shown->status);
            }
        }
    }

    std::optional<INT_PTR> onMessage(UINT message, WPARAM, LPARAM) override {
        // The message carries no data, it only says that something waits. When two answers arrive
        // close together, the first message may fetch both and the second then finds nothing,
        // which does no harm.
        if (message == kLookupAnswered) {
            answered();
            return 0;
        }
        return std::nullopt;
    }

    bool onCommand(int control, int notification) override {
        if (control == spec().lookup) {
            lookUp();
            return true;
        }
        if (control == IDOK) {
            // The whole field is passed on, not its first word as in lookUp; the owner's function
            // decides what to make of it.
            if (ok_(*this, itemText(spec().mask, kLongestField))) {
                close();
            }
            return true;
        }
        return ModelessDialog::onCommand(control, notification);
    }

    ListEditors& owner_;
    LookupEditor editor_;
    std::string subject_;
    std::function<bool(LookupDialog&, const std::string&)> ok_;
    std::string asked_;
};

/// An editor of per-channel entries (a friend's letters, an enemy's level and reason): the channel
/// box, adding and removing channels, and storing the fields into the channel they show before
/// another is shown.
class ChannelEntryEditor : public ModelessDialog {
protected:
    // Derived classes supply the entry's storage and fields through the virtual methods below;
    // this class keeps the channel box, shownChannel_ and the fields in step.
    ChannelEntryEditor(const DialogEnvironment& environment, Engine& engine, int channelBox)
        : ModelessDialog(environment), engine_(engine), channelBox_(channelBox) {}

    /// Under the lock: an entry for a new channel; false when it exists or its owner has gone.
    virtual bool addEntry(EngineState& state, const std::string& channel) = 0;
    virtual void removeEntry(EngineState& state, const std::string& channel) = 0;
    /// The fields into the entry of the channel they show; false when the owner has gone.
    virtual bool storeShown() = 0;
    /// The stored entry of the channel, or the fields of none.
    virtual void show(const std::string* channel) = 0;

    HWND channels() const { return item(channelBox_); }

    /// The owner's channels, the first of them shown.
    void listChannels(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            SendMessageA(channels(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
        selectChannel(0);
    }

    /// Posted when the entry's owner is gone as the editor opens.
    std::optional<INT_PTR> onMessage(UINT message, WPARAM, LPARAM) override {
        if (message == WM_CLOSE) {
            close();
            return 0;
        }
        return std::nullopt;
    }

    /// Selects a line of the channel box and shows its entry; past the end shows none.
    void selectChannel(LRESULT at) {
        if (SendMessageA(channels(), CB_GETCOUNT, 0, 0) <= at) {
            shownChannel_.clear();
            show(nullptr);
            return;
        }
        // CB_SETCURSEL sends no CBN_SELCHANGE, so this does not lead back into channelChanged. The
        // caller has to store the old fields first, because show overwrites them.
        SendMessageA(channels(), CB_SETCURSEL, at, 0);
        shownChannel_ = listText(channels(), CB_GETLBTEXTLEN, CB_GETLBTEXT, at);
        show(&shownChannel_);
    }

    void channelChanged() {
        // The box already stands on the new line here, but the fields and shownChannel_ still
        // belong to the old one. Changing from #a to #b therefore stores the fields into #a first
        // and then loads #b; the other order would lose the edits to #a.
        storeShown();
        selectChannel(SendMessageA(channels(), CB_GETCURSEL, 0, 0));
    }

    /// A channel already there is selected with what it stores.
    void addChannel(const std::string& name) {
        // Selecting the channel below replaces the fields, so the edits to the one now shown are
        // saved first.
        storeShown();
        if (engine_.withState([&](EngineState& state) { return addEntry(state, name); })) {
            SendMessageA(channels(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        } else {
            tell("Channel already exists!", "Error");
        }
        // Looks the line up by text, as a sorted box may have put it anywhere. The -1 makes the
        // search cover the whole box, and the comparison ignores case, so a channel typed in other
        // letters is found as well.
        const LRESULT at = SendMessageA(channels(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(name.c_str()));
        selectChannel(at == CB_ERR ? 0 : at);
    }

    // Removes the selected channel from the book and the box, then shows the first line that is
    // left. The fields are not stored first, since their entry goes away.
    void removeChannel() {
        const LRESULT at = SendMessageA(channels(), CB_GETCURSEL, 0, 0);
        if (at == CB_ERR) {
            return;
        }
        // The name is read before the line is deleted, because removeEntry works by name and the
        // index means another line afterwards.
        const std::string name = listText(channels(), CB_GETLBTEXTLEN, CB_GETLBTEXT, at);
        engine_.withState([&](EngineState& state) { removeEntry(state, name); });
        SendMessageA(channels(), CB_DELETESTRING, at, 0);
        shownChannel_.clear();
        selectChannel(0);
    }

    Engine& engine_;
    /// The channel whose entry the fields show.
    std::string shownChannel_;

private:
    int channelBox_;
};

/// A friend's host masks, and the access letters of each of its channels.
class EditFriendDialog final : public ChannelEntryEditor {
public:
    EditFriendDialog(const DialogEnvironment& environment, ListEditors& owner, std::string name)
        : ChannelEntryEditor(environment, owner.engine_, IRC_IDC_EF_CHANNELS),
          owner_(owner),
          name_(std::move(name)) {}

    bool open(int templateId, HWND) {
        if (!create(templateId, nullptr)) {
            return false;
        }
        // The given parent window is not used: this editor appears where its template puts it,
        // while the others are centred.
        ShowWindow(window(), SW_SHOW);
        return true;
    }

private:
    HWND masks() const { return item(IRC_IDC_EF_MASKS); }

    // Copies of what the editor lists, gathered in one withState call, so that the controls are
    // filled afterwards without holding on to the friend.
    struct Shown {
        bool found = false;
        std::vector<std::string> masks;
        std::vector<std::string> channels;
    };

    bool onInit() override {
        const Shown shown = engine_.withState([&](EngineState& state) {
            Shown gathered;
            if (const Friend* person = state.book.friends.find(name_)) {
                gathered.found = true;
                gathered.masks = person->masks;
                for (const FriendChannel& channel : person->channels) {
                    gathered.channels.push_back(channel.channel);
                }
            }
            return gathered;
        });
        if (!shown.found) {
            // Posted instead of closed directly, so the window finishes being made first and
            // onMessage closes it from the message loop.
            PostMessageA(window(), WM_CLOSE, 0, 0);
            return true;
        }
        setItemText(IRC_IDC_EF_NAME, name_);
        for (const std::string& mask : shown.masks) {
            SendMessageA(masks(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mask.c_str()));
        }
        listChannels(shown.channels);
        return true;
    }

    unsigned boxes() const {
        unsigned bits = 0;
        for (const auto& [control, bit] : kFlagBoxes) {
            if (IsDlgButtonChecked(window(), control) == BST_CHECKED) {
                bits |= bit;
            }
        }
        return bits;
    }

    // Sets every box, so nothing of the previous channel remains. An access of 34 is 2 + 32 and
    // checks just the CHOPS and OPS boxes.
    void showBits(unsigned bits) {
        for (const auto& [control, bit] : kFlagBoxes) {
            CheckDlgButton(window(), control, (bits & bit) != 0 ? BST_CHECKED : BST_UNCHECKED);
        }
    }

    // Returns false only when the friend is gone. No channel shown, or a channel that has since
    // left the friend, counts as success with nothing written.
    bool storeShown() override {
        if (shownChannel_.empty()) {
            return true;
        }
        // boxes() runs while the capture is built, so the controls are read before the engine is
        // entered.
        return engine_.withState([&, bits = boxes()](EngineState& state) {
            Friend* person = state.book.friends.find(name_);
            if (person == nullptr) {
                return false;
            }
            if (FriendChannel* channel = person->channel(shownChannel_)) {
                channel->access = bits;
            }
            return true;
        });
    }

    void show(const std::string* channel) override {
        // Without a channel, or with a friend or entry that no longer exists, the bits are 0 and
        // every box is cleared.
        showBits(channel == nullptr ? 0u : engine_.withState([&](EngineState& state) {
            const Friend* person = state.book.friends.find(name_);
            const FriendChannel* entry = person ? person->channel(*channel) : nullptr;
            return entry ? entry->access : 0u;
        }));
    }

    bool addEntry(EngineState& state, const std::string& channel) override {
        Friend* person = state.book.friends.find(name_);
        // Refuses a channel the friend already has, which keeps one entry per channel; a second
        // one would make lookups by name ambiguous.
        if (person == nullptr || person->channel(channel) != nullptr) {
            return false;
        }
        // A new entry goes to the front of the friend's channels and starts without any access
        // letters.
        person->channels.insert(person->channels.begin(), FriendChannel{channel, 0});
        return true;
    }

    void removeEntry(EngineState& state, const std::string& channel) override {
        if (Friend* person = state.book.friends.find(name_)) {
            person->removeChannel(channel);
        }
    }

    void addMask(const std::string& mask) {
        SendMessageA(masks(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mask.c_str()));
    }

    void removeMask() {
        const LRESULT at = SendMessageA(masks(), LB_GETCURSEL, 0, 0);
        if (at == LB_ERR) {
            return;
        }
        // The mask is removed from the friend by its text, not by its line, so the box and the
        // stored list need not have the same order. The text has to be read before the line is
        // deleted.
        const std::string mask = listText(masks(), LB_GETTEXTLEN, LB_GETTEXT, at);
        engine_.withState([&](EngineState& state) {
            if (Friend* person = state.book.friends.find(name_)) {
                person->removeMask(mask);
            }
        });
        SendMessageA(masks(), LB_DELETESTRING, at, 0);
    }

    void openAddMask() {
        const HWND self = window();
        owner_.openOnce<LookupDialog>(
            IRC_IDD_ADD_MASK, self, owner_, LookupEditor::FriendMask, name_,
            // The editor may close first: only its window is asked after.
            [this, self, &engine = engine_, name = name_](LookupDialog& dialog, const std::string& mask) {
                enum class Outcome { Gone, Exists, Added };
                // The decision is made under the lock and returned as a value; the message and the
                // list box come after it.
                const Outcome outcome = engine.withState([&](EngineState& state) {
                    Friend* person = state.book.friends.find(name);
                    if (person == nullptr) {
                        return Outcome::Gone;
                    }
                    // An empty mask is treated like one that exists and is not stored.
                    if (mask.empty() || person->hostMask(mask) != nullptr) {
                        return Outcome::Exists;
                    }
                    person->masks.insert(person->masks.begin(), mask);
                    return Outcome::Added;
                });
                // With the friend deleted meanwhile, nothing is added and the dialog stays open.
                // After "Mask already exists!" it closes, as it does after a success.
                if (outcome == Outcome::Gone) {
                    return false;
                }
                if (outcome == Outcome::Exists) {
                    dialog.say("Mask already exists!");
                } else if (IsWindow(self)) {
                    // Reached only while the editor's window still exists, because addMask goes
                    // through `this`. With the editor closed, the mask is still stored through the
                    // captured engine and name.
                    addMask(mask);
                }
                return true;
            });
    }

    void openAddChannel() {
        // The handle is kept apart from `this`, so the function below can ask whether the editor
        // is still open before it uses it.
        const HWND self = window();
        auto* dialog =
            owner_.openOnce<SimpleEditor>(IRC_IDD_ADD_FRIEND_CHANNEL, self, IRC_IDC_FC_CHANNEL, IRC_IDC_FC_OK,
                                          [this, self](ModelessDialog&, const std::string& channel) {
                                              if (!channel.empty() && IsWindow(self)) {
                                                  addChannel(firstWord(channel));
                                              }
                                              // The small window closes whether or not a channel
                                              // was added; addChannel shows its own message for a
                                              // duplicate.
                                              return true;
                                          });
        (void)dialog;
    }

    bool onCommand(int control, int notification) override {
        switch (control) {
            case IRC_IDC_EF_CHANNELS:
                // The box reports other events as well, such as dropping down; only a changed
                // selection moves the fields.
                if (notification == CBN_SELCHANGE) {
                    channelChanged();
                }
                return true;
            case IRC_IDC_EF_ADD_MASK:
                openAddMask();
                return true;
            case IRC_IDC_EF_REMOVE_MASK:
                removeMask();
                return true;
            case IRC_IDC_EF_ADD_CHANNEL:
                openAddChannel();
                return true;
            case IRC_IDC_EF_REMOVE_CHANNEL:
                removeChannel();
                return true;
            case IRC_IDC_EF_EXPLAIN:
                // Owned by the editor, so that it stays in front of it and goes with it.
                owner_.friendHelp_.open(window(), window());
                return true;
            case IRC_IDC_EF_OK:
            case IDOK:
                // Only the channel on display still needs storing: the others were stored when the
                // user left them, and masks and channels go into the book as they are added or
                // removed. Leaving without OK therefore drops at most the edits to the visible
                // channel.
                storeShown();
                close();
                return true;
            default:
                return ModelessDialog::onCommand(control, notification);
        }
    }

    ListEditors& owner_;
    std::string name_;
};

/// An enemy's level and reason on each of its channels.
class EditEnemyDialog final : public ChannelEntryEditor {
public:
    EditEnemyDialog(const DialogEnvironment& environment, ListEditors& owner, std::string hostMask)
        : ChannelEntryEditor(environment, owner.engine_, IRC_IDC_EE_CHANNELS),
          owner_(owner),
          hostMask_(std::move(hostMask)) {}

    bool open(int templateId, HWND around) {
        if (!create(templateId, nullptr)) {
            return false;
        }
        centreAndShow(around);
        return true;
    }

private:
    bool onInit() override {
        // An empty optional means that the enemy is gone and the editor closes; an empty list
        // means an enemy without channels, and the editor opens with the fields of none.
        const std::optional<std::vector<std::string>> listed =
            engine_.withState([&](EngineState& state) -> std::optional<std::vector<std::string>> {
                const Enemy* enemy = state.book.enemies.findExact(hostMask_);
                if (enemy == nullptr) {
                    return std::nullopt;
                }
                std::vector<std::string> names;
                for (const EnemyEntry& entry : enemy->entries) {
                    names.push_back(entry.channel);
                }
                return names;
            });
        if (!listed) {
            PostMessageA(window(), WM_CLOSE, 0, 0);
            return true;
        }
        setItemText(IRC_IDC_EE_MASK, hostMask_);
        listChannels(*listed);
        return true;
    }

    bool storeShown() override {
        if (shownChannel_.empty()) {
            return true;
        }
        // Text that does not start with a number gives level 0, which show later displays as 1.
        const int level = std::atoi(itemText(IRC_IDC_EE_LEVEL, kLongestField).c_str());
        const std::string reason = itemText(IRC_IDC_EE_REASON, kLongestField);
        return engine_.withState([&](EngineState& state) {
            Enemy* enemy = state.book.enemies.findExact(hostMask_);
            if (enemy == nullptr) {
                return false;
            }
            if (EnemyEntry* entry = enemy->entry(shownChannel_)) {
                entry->level = level;
                // reasonOrDefault goes between the field and the entry, so the stored reason need
                // not be exactly what was typed.
                entry->reason = reasonOrDefault(reason);
            }
            return true;
        });
    }

    void showEntry(int level, const std::string& reason) {
        setItemText(IRC_IDC_EE_LEVEL, std::to_string(level));
        setItemText(IRC_IDC_EE_REASON, reason);
    }

    void show(const std::string* channel) override {
        if (channel == nullptr) {
            // These are the fields of none. shownChannel_ is empty at this point, so storeShown
            // does not write them anywhere.
            showEntry(1, std::string(kNoReason));
            return;
        }
        // The entry is copied out, so no pointer into the enemy list is used after withState
        // returns. A missing enemy or entry shows the values of a default EnemyEntry.
        const EnemyEntry shown = engine_.withState([&](EngineState& state) {
            const Enemy* enemy = state.book.enemies.findExact(hostMask_);
            const EnemyEntry* entry = enemy ? enemy->entry(*channel) : nullptr;
            return entry ? *entry : EnemyEntry{};
        });
        // The level field shows one of two values: 1 for all levels below kEnemyBanLevel, and
        // kEnemyBanLevel for itself and all above. The next storeShown writes the shown number
        // back.
        showEntry(shown.level < kEnemyBanLevel ? 1 : kEnemyBanLevel, shown.reason);
    }

    bool addEntry(EngineState& state, const std::string& channel) override {
        Enemy* enemy = state.book.enemies.findExact(hostMask_);
        if (enemy == nullptr || enemy->entry(channel) != nullptr) {
            return false;
        }
        // A new channel goes to the front with level 1, the same level that the fields of none
        // show.
        enemy->entries.insert(enemy->entries.begin(), EnemyEntry{.level = 1, .channel = channel});
        return true;
    }

    void removeEntry(EngineState& state, const std::string& channel) override {
        if (Enemy* enemy = state.book.enemies.findExact(hostMask_)) {
            enemy->removeEntry(channel);
        }
    }

    bool onCommand(int control, int notification) override {
        switch (control) {
            case IRC_IDC_EE_CHANNELS:
                if (notification == CBN_SELCHANGE) {
                    channelChanged();
                }
                return true;
            case IRC_IDC_EE_ADD_CHANNEL: {
                const HWND self = window();
                owner_.openOnce<SimpleEditor>(IRC_IDD_ADD_ENEMY_CHANNEL, self, IRC_IDC_EC_CHANNEL, IDOK,
                                              [this, self](ModelessDialog&, const std::string& channel) {
                                                  // The first word is tested, so a field with only
                                                  // blanks in it adds nothing. As with friends, the
                                                  // editor is used only while its window exists.
                                                  if (!firstWord(channel).empty() && IsWindow(self)) {
                                                      addChannel(firstWord(channel));
                                                  }
                                                  return true;
                                              });
                return true;
            }
            case IRC_IDC_EE_REMOVE_CHANNEL:
                removeChannel();
                return true;
            case IDOK:
                // False means that the enemy was deleted while the editor was open. The user is
                // told and the editor closes all the same, as there is nothing left to edit.
                if (!storeShown()) {
                    tell("Enemy not found!", "Error");
                }
                close();
                return true;
            default:
                return ModelessDialog::onCommand(control, notification);
        }
    }

    ListEditors& owner_;
    std::string hostMask_;
};

ListEditors::ListEditors(const DialogEnvironment& environment, Engine& engine)
    : environment_(environment), engine_(engine), friendHelp_(environment, IRC_IDD_FRIEND_HELP) {}

ListEditors::~ListEditors() {
    // The dialogs hold references to this object and their onEnd functions change slots_, so they
    // have to end before the members do.
    closeAll();
}

// Makes a dialog, enters it in slots_ and opens it. The result is null both when the template is
// already open and when opening fails. The further arguments go to the dialog's constructor after
// the environment.
template <class Dialog, class... Arguments>
Dialog* ListEditors::openOnce(int templateId, HWND around, Arguments&&... arguments) {
    if (window(templateId) != nullptr) {
        return nullptr;
    }
    auto* dialog = new Dialog(environment_, std::forward<Arguments>(arguments)...);
    // Entered before open, so that onEnd finds the slot to remove even if the dialog ends while it
    // is opening.
    slots_.emplace_back(templateId, dialog);
    dialog->onEnd = [this, dialog] {
        std::erase_if(slots_, [dialog](const auto& slot) { return slot.second == dialog; });
    };
    if (!dialog->open(templateId, around)) {
        // Without a window no onEnd will come, so the slot and the object are cleaned up by hand.
        // A dialog that did get a window is left to end by itself.
        if (dialog->window() == nullptr) {
            std::erase_if(slots_, [dialog](const auto& slot) { return slot.second == dialog; });
            delete dialog;
        }
        return nullptr;
    }
    return dialog;
}

// Gives the window of the dialog opened from this template, or null when there is none; openOnce
// uses it as its test for an open dialog.
HWND ListEditors::window(int templateId) const {
    for (const auto& [id, dialog] : slots_) {
        if (id == templateId) {
            return dialog->window();
        }
    }
    return nullptr;
}

void ListEditors::closeAll() {
    // The help window is a member of its own and not in slots_, so the loop below would miss it.
    friendHelp_.close();
    // Each dialog leaves its slot as its window goes.
    const std::vector<std::pair<int, ModelessDialog*>> open = slots_;
    // Runs over the copy, because closing a dialog erases its entry from slots_ and would
    // invalidate the iterators.
    for (const auto& [id, dialog] : open) {
        dialog->close();
    }
}

void ListEditors::openAddFriend(HWND around, Added added) {
    openOnce<SimpleEditor>(IRC_IDD_ADD_FRIEND, around, IRC_IDC_AF_NAME, IDOK,
                           [this, added](ModelessDialog& dialog, const std::string& typed) {
                               // Only the first word becomes the name: typing "bob smith" adds
                               // "bob".
                               const std::string name = firstWord(typed);
                               // The search and the creation share one withState call, so no other
                               // thread can add the same friend in between. An empty name skips
                               // the call and is refused with the same message.
                               const bool made = !name.empty() && engine_.withState([&](EngineState& state) {
                                   if (state.book.friends.find(name) != nullptr) {
                                       return false;
                                   }
                                   state.book.friends.load(name);
                                   return true;
                               });
                               if (!made) {
                                   static_cast<SimpleEditor&>(dialog).say("Friend already exists!");
                                   return false;
                               }
                               // The caller is told after withState has returned, so its function
                               // may enter the engine itself. It may also be empty, which is why
                               // it is tested.
                               if (added) {
                                   added(name);
                               }
                               return true;
                           });
}

void ListEditors::openAddEnemy(HWND around, Added added) {
    openOnce<LookupDialog>(IRC_IDD_ADD_ENEMY, around, *this, LookupEditor::Enemy, std::string(),
                           [this, added](LookupDialog& dialog, const std::string& mask) {
                               // The whole text is used as the mask, unlike a friend's name. An
                               // empty one is refused before the engine is entered.
                               const bool made = !mask.empty() && engine_.withState([&](EngineState& state) {
                                   if (state.book.enemies.find(mask) != nullptr) {
                                       return false;
                                   }
                                   state.book.enemies.create(mask);
                                   return true;
                               });
                               if (!made) {
                                   dialog.say("Enemy already exists!");
                                   return false;
                               }
                               if (added) {
                                   added(mask);
                               }
                               return true;
                           });
}

void ListEditors::openAddIgnore(HWND around, Added added) {
    openOnce<LookupDialog>(IRC_IDD_ADD_IGNORE, around, *this, LookupEditor::Ignore, std::string(),
                           [this, added](LookupDialog& dialog, const std::string& text) {
                               // The normalised mask is what is searched for, stored and reported
                               // to the caller, so two spellings with the same normal form count
                               // as one ignore. The test for an empty field looks at the typed
                               // text.
                               const std::string mask = IgnoreList::normalise(text);
                               const bool made = !text.empty() && engine_.withState([&](EngineState& state) {
                                   // The new ignore covers all types. A mask already listed and an
                                   // add that fails both give false and the same message.
                                   return state.ignores.find(mask) == nullptr &&
                                          state.ignores.add(mask, static_cast<int>(IgnoreType::All));
                               });
                               if (!made) {
                                   dialog.say("Mask already exists!");
                               } else if (added) {
                                   added(mask);
                               }
                               // Closes after a refused mask too, whereas the friend and enemy
                               // windows stay open for another try.
                               return true;
                           });
}

void ListEditors::openEditFriend(const std::string& name) {
    // A second call while the editor is open does nothing, even for another friend, because
    // openOnce goes by the template.
    openOnce<EditFriendDialog>(IRC_IDD_EDIT_FRIEND, nullptr, *this, name);
}

void ListEditors::openEditEnemy(const std::string& hostMask, HWND around) {
    openOnce<EditEnemyDialog>(IRC_IDD_EDIT_ENEMY, around, *this, hostMask);
}

// Hands over the waiting answers of one editor's kind, in the order they came, and leaves the
// others in the queue for their own dialogs. The mutex is needed because lookupAnswered adds to
// the same queue.
std::vector<EditorLookupAnswer> ListEditors::takeAnswers(LookupEditor editor) {
    const std::lock_guard<std::mutex> lock(answersMutex_);
    std::vector<EditorLookupAnswer> taken;
    std::erase_if(answers_, [&](EditorLookupAnswer& answer) {
        if (answer.kind != specOf(editor).kind) {
            return false;
        }
        // Moved out just before true makes erase_if drop the emptied element; answers that stay
        // are not touched.
        taken.push_back(std::move(answer));
        return true;
    });
    return taken;
}

// Reaches the dialogs only through an atomic handle, a queue under a mutex and a posted message,
// so it does not have to run on their thread or wait for them. An answer of a kind not in the
// table matches no row and is ignored.
void ListEditors::lookupAnswered(const EditorLookupAnswer& answer) {
    for (std::size_t i = 0; i < std::size(kLookupSpecs); ++i) {
        if (kLookupSpecs[i].kind != answer.kind) {
            continue;
        }
        const HWND target = targets_[i].load();
        // No dialog of this kind is open, so the answer is dropped instead of waiting for the next
        // one.
        if (target == nullptr) {
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(answersMutex_);
            answers_.push_back(answer);
        }
        // Posted after the answer is in the queue and the mutex is free; a message sent earlier
        // could make the dialog look before there is anything to take.
        PostMessageA(target, kLookupAnswered, 0, 0);
    }
}

}  // namespace irc::dialogs
