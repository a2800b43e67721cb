/*
 * Shows one channel's topic, modes, key, limit and ban or exception list in a modeless window and
 * sends the user's changes as server lines. ChannelManagerWindow keeps at most one dialog in
 * slot_. The dialog holds only the connection id and channel name and looks the record up again
 * for each action, because either may be gone by then. On opening, the record passes through
 * formFromRecord and formAccess into the controls; on OK, readForm collects them and
 * applyChannelForm works out the lines. Removing a list entry bypasses the form and sends its own
 * MODE line at once.
 */
#include "irc/dialogs/channel_manager/channel_manager_dialog.h"

#include "irc/dialogs/channel_manager/channel_form.h"
#include "irc/dialogs/channel_manager/channel_manager_ids.h"
#include "irc/engine/engine.h"

#include <commctrl.h>

namespace irc::dialogs {
namespace {

/// The longest key, limit and topic read from the form.
constexpr std::size_t kLongestField = 1023;

struct ModeBox {
    int control;
    ChannelMode bit;
};
// Filling, enabling and reading the boxes all run over this table. A mode without a row would be
// read back as unchecked, and OK would then ask the server to remove it.
constexpr ModeBox kModeBoxes[] = {
    {IRC_IDC_CM_TOPIC_LOCK, kModeTopicLock},
    {IRC_IDC_CM_NO_OUTSIDE, kModeNoOutside},
    {IRC_IDC_CM_KEYED, kModeKey},
    {IRC_IDC_CM_LIMITED, kModeLimit},
    {IRC_IDC_CM_INVITE_ONLY, kModeInviteOnly},
    {IRC_IDC_CM_MODERATED, kModeModerated},
    {IRC_IDC_CM_PRIVATE, kModePrivate},
    {IRC_IDC_CM_SECRET, kModeSecret},
};

struct Column {
    const char* title;
    int width;
};
// Wide enough for a whole date; the mask column takes what is left.
constexpr Column kColumns[] = {{"Entry", 130}, {"Set by", 60}, {"Date set", 150}};

enum class EntryList { Bans, Exceptions };

class ChannelManagerDialog final : public ModelessDialog {
public:
    ChannelManagerDialog(const DialogEnvironment& environment, Engine& engine, int connectionId,
                         std::string channel)
        : ModelessDialog(environment),
          engine_(engine),
          connectionId_(connectionId),
          channel_(std::move(channel)) {}

    bool open() {
        if (!create(IRC_IDD_CHANNEL_MANAGER, nullptr)) {
            return false;
        }
        centreAndShow(nullptr);
        return true;
    }

private:
    bool onInit() override {
        const HWND list = item(IRC_IDC_CM_ENTRIES);
        ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
        for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = kColumns[i].width;
            column.pszText = const_cast<char*>(kColumns[i].title);
            SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
        }
        engine_.withState([&](EngineState& state) {
            Connection* connection = state.connections.find(connectionId_);
            // The channel is looked up only when the connection exists, so a record that is not
            // null also means a connection that is not null. The access test below relies on this
            // when it reads connection->ircOperator.
            const ChannelRecord* record = connection ? state.channels.find(connectionId_, channel_) : nullptr;
            if (record == nullptr) {
                return;  // the dialog stays empty
            }
            const ChannelForm form = formFromRecord(*record);
            setItemText(IRC_IDC_CM_TOPIC, form.topic);
            for (const ModeBox& box : kModeBoxes) {
                CheckDlgButton(window(), box.control, (form.modes & box.bit) ? BST_CHECKED : BST_UNCHECKED);
            }
            setItemText(IRC_IDC_CM_KEY, form.key);
            setItemText(IRC_IDC_CM_LIMIT, form.limit);
            const ChannelFormAccess access = formAccess(*record, record->op || connection->ircOperator);
            // The edit fields become read-only instead of disabled, so their text can still be
            // selected and copied. The boxes and the Remove button have no such state and are
            // disabled.
            SendMessageA(item(IRC_IDC_CM_TOPIC), EM_SETREADONLY, access.topic ? FALSE : TRUE, 0);
            SendMessageA(item(IRC_IDC_CM_KEY), EM_SETREADONLY, access.modes ? FALSE : TRUE, 0);
            SendMessageA(item(IRC_IDC_CM_LIMIT), EM_SETREADONLY, access.modes ? FALSE : TRUE, 0);
            for (const ModeBox& box : kModeBoxes) {
                EnableWindow(item(box.control), access.modes);
            }
            EnableWindow(item(IRC_IDC_CM_REMOVE), access.modes);
            showEntries(state, *record, EntryList::Bans);
        });
        return true;
    }

    // Refills the list from the record and notes in shown_ which list it is; removeEntry picks -b
    // or -e by that note, so the two have to change together.
    void showEntries(EngineState& state, const ChannelRecord& record, EntryList which) {
        shown_ = which;
        setItemText(IRC_IDC_CM_LIST_LABEL, which == EntryList::Bans ? "Ban List" : "Exclusion List");
        const HWND list = item(IRC_IDC_CM_ENTRIES);
        ListView_DeleteAllItems(list);
        const auto& entries = (which == EntryList::Bans ? record.bans : record.exceptions).entries();
        int row = 0;
        // Runs backwards, so the record's last entry stands in row 0.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry, ++row) {
            const BanRow cells = banRow(*entry, state.network.localOffset());
            LVITEMA line{};
            line.mask = LVIF_TEXT;
            line.iItem = row;
            // The list view copies the text during the call, so pointers into `cells` are enough
            // although it ends with this turn of the loop. The casts are there because the
            // structure also serves for reading text and takes a pointer that is not const.
            line.pszText = const_cast<char*>(cells.mask.c_str());
            SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&line));
            ListView_SetItemText(list, row, 1, const_cast<char*>(cells.setBy.c_str()));
            ListView_SetItemText(list, row, 2, const_cast<char*>(cells.date.c_str()));
        }
    }

    // Modes start at 0 and gain a bit for each checked box. Disabled boxes are read too;
    // applyChannelForm ignores modes, key and limit for a user who is not an operator.
    ChannelForm readForm() const {
        ChannelForm form{.topic = itemText(IRC_IDC_CM_TOPIC, kLongestField),
                         .key = itemText(IRC_IDC_CM_KEY, kLongestField),
                         .limit = itemText(IRC_IDC_CM_LIMIT, kLongestField)};
        for (const ModeBox& box : kModeBoxes) {
            if (IsDlgButtonChecked(window(), box.control) == BST_CHECKED) {
                form.modes |= box.bit;
            }
        }
        return form;
    }

    // The mask is taken from the selected row's first cell and not from the record by index, so
    // the reversed order of the rows does not matter. With #c, bans shown and "*!*@host" selected,
    // the line is "MODE #c -b *!*@host".
    void removeEntry() {
        const HWND list = item(IRC_IDC_CM_ENTRIES);
        const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
        if (row < 0) {
            return;
        }
        char mask[512]{};
        ListView_GetItemText(list, row, 0, mask, sizeof mask);
        const std::string line =
            "MODE " + channel_ + (shown_ == EntryList::Bans ? " -b " : " -e ") + std::string(mask) + "\n";
        const bool sent = engine_.withState([&](EngineState& state) {
            Connection* connection = state.connections.find(connectionId_);
            if (connection != nullptr) {
                state.sendServer(*connection, line);
            }
            return connection != nullptr;
        });
        // The row goes as soon as the line has been handed over, without waiting for the server's
        // reply. When the connection is gone, nothing is sent and the row stays.
        if (sent) {
            ListView_DeleteItem(list, row);
        }
    }

    void accept() {
        // The controls are read before the engine is entered; the lambda works on this copy.
        const ChannelForm form = readForm();
        const ChannelFormCheck check = engine_.withState([&](EngineState& state) {
            Connection* connection = state.connections.find(connectionId_);
            const ChannelRecord* record = connection ? state.channels.find(connectionId_, channel_) : nullptr;
            // With the channel or connection gone there is nothing to compare, and Ok lets the
            // dialog close without sending.
            if (record == nullptr) {
                return ChannelFormCheck::Ok;
            }
            const ChannelFormResult result =
                applyChannelForm(*record, record->op || connection->ircOperator, form);
            for (const std::string& line : result.lines) {
                state.sendServer(*connection, line);
            }
            return result.check;
        });
        // The check is carried out of the lambda, so the message is shown after withState has
        // returned. The dialog then stays open with its fields, and the user can fill in the
        // missing value.
        if (check != ChannelFormCheck::Ok) {
            tell(checkText(check), "Error");
            return;
        }
        close();
    }

    bool onCommand(int control, int notification) override {
        switch (control) {
            case IDOK:
                accept();
                return true;
            case IRC_IDC_CM_REMOVE:
                removeEntry();
                return true;
            case IRC_IDC_CM_BANS:
            case IRC_IDC_CM_EXCEPTS: {
                const EntryList which = control == IRC_IDC_CM_BANS ? EntryList::Bans : EntryList::Exceptions;
                engine_.withState([&](EngineState& state) {
                    // When the channel is gone, the list, its label and shown_ all stay as they
                    // were.
                    if (const ChannelRecord* record = state.channels.find(connectionId_, channel_)) {
                        showEntries(state, *record, which);
                    }
                });
                return true;
            }
            default:
                return ModelessDialog::onCommand(control, notification);
        }
    }

    Engine& engine_;
    int connectionId_;
    std::string channel_;
    EntryList shown_ = EntryList::Bans;
};

}  // namespace

// While a dialog is open, a call for another channel also does nothing; the open one keeps its
// channel.
void ChannelManagerWindow::open(int connectionId, const std::string& channel) {
    if (slot_ != nullptr) {
        return;
    }
    auto* dialog = new ChannelManagerDialog(environment_, engine_, connectionId, channel);
    // The slot is filled and onEnd set before the window is made, so a dialog that ends during
    // opening still clears the slot.
    slot_ = dialog;
    dialog->onEnd = [this] { slot_ = nullptr; };
    // Only a dialog without a window is deleted here. One that got its window ends through onEnd,
    // and deleting it here as well would free it twice.
    if (!dialog->open() && dialog->window() == nullptr) {
        slot_ = nullptr;
        delete dialog;
    }
}

HWND ChannelManagerWindow::window() const {
    return slot_ ? slot_->window() : nullptr;
}

void ChannelManagerWindow::close() {
    if (slot_ != nullptr) {
        // slot_ is left alone here, because the dialog's onEnd clears it.
        slot_->close();
    }
}

}  // namespace irc::dialogs
