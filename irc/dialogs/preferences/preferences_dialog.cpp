#include "irc/dialogs/preferences/preferences_dialog.h"

#include "irc/dialogs/editors/list_editors.h"
#include "irc/dialogs/framework/help_window.h"
#include "irc/dialogs/framework/tab_pages.h"
#include "irc/dialogs/preferences/preference_bindings.h"
#include "irc/dialogs/preferences/preference_ids.h"
#include "irc/dialogs/server_manager/server_manager_dialog.h"
#include "irc/engine/contacts/contact_book.h"
#include "irc/engine/engine.h"

#include <commctrl.h>

#include <array>

namespace irc::dialogs {
namespace {

/// The longest text read from a field; the flood exemptions may be longer.
constexpr std::size_t kLongestField = 1023;
constexpr std::size_t kLongestExemptions = 2048;

/// The pages in tab order: template, tab label, header icon and its corner in dialog units.
struct PageLook {
    int templateId;
    const char* label;
    int iconId;
    POINT iconAt;
};
constexpr PageLook kPages[] = {
    {IRC_IDD_PREF_GENERAL, "General", IRC_IDI_PAGE_GENERAL, {15, 17}},
    {IRC_IDD_PREF_CONNECTION, "Connection", IRC_IDI_PAGE_CONNECTION, {15, 17}},
    {IRC_IDD_PREF_DCC, "DCC", IRC_IDI_PAGE_DCC, {8, 5}},
    {IRC_IDD_PREF_LISTS, "Friend/Enemy/Flood Lists", IRC_IDI_PAGE_LISTS, {8, 5}},
    {IRC_IDD_PREF_MISC, "Miscellaneous", IRC_IDI_PAGE_LISTS, {8, 5}},
};
static_assert(std::size(kPages) == kPreferencePageCount);

/// The type radio buttons of the lists page, by `IgnoreType`.
constexpr int kIgnoreTypeButtons[] = {IRC_IDC_LST_ALL,     IRC_IDC_LST_MSGS,    IRC_IDC_LST_PUBLIC,
                                      IRC_IDC_LST_WALLOPS, IRC_IDC_LST_INVITES, IRC_IDC_LST_NOTICES,
                                      IRC_IDC_LST_CTCPS};

void addLine(HWND list, const std::string& text) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string selectedLine(HWND list) {
    const LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR) {
        return {};
    }
    std::string text(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, at, 0)), '\0');
    SendMessageA(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

class PreferencesDialog final : public ModelessDialog {
public:
    PreferencesDialog(const DialogEnvironment& environment, Engine& engine, ContactBook* book,
                      ServerManagers& serverManagers, std::function<void()>& saveFiles, std::string account,
                      ListEditors* editors)
        : ModelessDialog(environment),
          engine_(engine),
          book_(book),
          editors_(editors),
          serverManagers_(serverManagers),
          saveFiles_(saveFiles),
          account_(std::move(account)),
          banTypes_(environment, IRC_IDD_BAN_TYPES) {}

    bool open(HWND parent) {
        if (!create(IRC_IDD_PREFERENCES, parent)) {
            return false;
        }
        SetWindowTextA(window(), preferencesCaption(account_).c_str());
        centreAndShow(parent);
        return true;
    }

private:
    TabPage* page(PreferencePage which) const { return pages_[static_cast<std::size_t>(which)]; }

    bool onInit() override {
        const HWND tabs = item(IRC_IDC_PREF_TABS);
        std::vector<const char*> labels;
        for (const PageLook& look : kPages) {
            labels.push_back(look.label);
        }
        insertTabs(tabs, labels);
        const PreferenceForm shown =
            engine_.withState([&](EngineState& state) { return preferenceFields(state, account_); });
        for (std::size_t i = 0; i < kPreferencePageCount; ++i) {
            TabPage* made = TabPage::open(environment(), kPages[i].templateId, window(), tabs);
            if (made == nullptr) {
                continue;
            }
            made->showIcon(kPages[i].iconId, kPages[i].iconAt);
            pages_[i] = made;
            const auto which = static_cast<PreferencePage>(i);
            made->commands = [this, which](int control, int notification) {
                return pageCommand(which, control, notification);
            };
            fill(which, *shown.page(which));
        }
        SendMessageA(page(PreferencePage::Miscellaneous)->item(IRC_IDC_MSC_FLOOD_EXCLUDE), EM_LIMITTEXT,
                     kLongestExemptions, 0);
        fillLists();
        showPage(PreferencePage::General);
        return true;
    }

    void fill(PreferencePage which, const PageFields& fields) {
        TabPage& shown = *page(which);
        for (const auto& [control, kind] : boundControls(which)) {
            const auto value = fields.find(control);
            if (value == fields.end()) {
                continue;
            }
            if (kind == FieldKind::Box) {
                shown.check(control, value->second == "1");
            } else {
                shown.setItemText(control, value->second);
            }
        }
    }

    PreferenceForm read() const {
        PreferenceForm form;
        for (std::size_t i = 0; i < kPreferencePageCount; ++i) {
            const auto which = static_cast<PreferencePage>(i);
            if (pages_[i] == nullptr) {
                continue;
            }
            PageFields fields;
            for (const auto& [control, kind] : boundControls(which)) {
                fields[control] = kind == FieldKind::Box
                                      ? (pages_[i]->checked(control) ? "1" : "0")
                                      : pages_[i]->itemText(control, control == IRC_IDC_MSC_FLOOD_EXCLUDE
                                                                         ? kLongestExemptions
                                                                         : kLongestField);
            }
            form.pages[i] = std::move(fields);
        }
        return form;
    }

    void showPage(PreferencePage which) {
        for (std::size_t i = 0; i < kPreferencePageCount; ++i) {
            if (pages_[i] != nullptr) {
                ShowWindow(pages_[i]->window(), static_cast<PreferencePage>(i) == which ? SW_SHOW : SW_HIDE);
            }
        }
        TabCtrl_SetCurSel(item(IRC_IDC_PREF_TABS), static_cast<int>(which));
    }

    std::optional<INT_PTR> onMessage(UINT message, WPARAM, LPARAM lParam) override {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom == IRC_IDC_PREF_TABS && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
                showPage(static_cast<PreferencePage>(TabCtrl_GetCurSel(item(IRC_IDC_PREF_TABS))));
            }
        }
        return std::nullopt;
    }

    // The lists page. Each ignore line stands for the entry recorded at its index.

    void fillLists() {
        TabPage* lists = page(PreferencePage::Lists);
        if (lists == nullptr) {
            return;
        }
        struct Lines {
            std::vector<std::string> friends;
            std::vector<std::string> enemies;
            std::vector<IgnoreEntry> ignores;
        };
        const Lines lines = engine_.withState([&](EngineState& state) {
            Lines gathered;
            if (book_ != nullptr) {
                for (const Friend& person : book_->friends.all()) {
                    gathered.friends.push_back(person.nick);
                }
                for (const Enemy& enemy : book_->enemies.all()) {
                    gathered.enemies.push_back(enemy.hostMask);
                }
            }
            gathered.ignores = state.ignores.entries();
            return gathered;
        });
        for (const std::string& name : lines.friends) {
            addLine(lists->item(IRC_IDC_LST_FRIENDS), name);
        }
        for (const std::string& mask : lines.enemies) {
            addLine(lists->item(IRC_IDC_LST_ENEMIES), mask);
        }
        ignores_ = lines.ignores;
        for (const IgnoreEntry& entry : ignores_) {
            addLine(lists->item(IRC_IDC_LST_IGNORES), entry.mask);
        }
        selectIgnore(0);
    }

    void selectIgnore(int row) {
        TabPage& lists = *page(PreferencePage::Lists);
        SendMessageA(lists.item(IRC_IDC_LST_IGNORES), LB_SETCURSEL, ignores_.empty() ? -1 : row, 0);
        showIgnoreType();
    }

    std::optional<std::size_t> selectedIgnore() const {
        const LRESULT at =
            SendMessageA(page(PreferencePage::Lists)->item(IRC_IDC_LST_IGNORES), LB_GETCURSEL, 0, 0);
        if (at == LB_ERR || static_cast<std::size_t>(at) >= ignores_.size()) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(at);
    }

    /// The radio buttons show the type of the selected entry, and only its.
    void showIgnoreType() {
        TabPage& lists = *page(PreferencePage::Lists);
        const std::optional<std::size_t> at = selectedIgnore();
        for (std::size_t type = 0; type < std::size(kIgnoreTypeButtons); ++type) {
            lists.check(kIgnoreTypeButtons[type], at && ignores_[*at].type == static_cast<int>(type));
        }
    }

    void setIgnoreType(int type) {
        const std::optional<std::size_t> at = selectedIgnore();
        if (!at) {
            return;
        }
        IgnoreEntry& entry = ignores_[*at];
        engine_.withState([&](EngineState& state) {
            if (state.ignores.remove(entry.mask, entry.type)) {
                state.ignores.add(entry.mask, type);
            }
        });
        entry.type = type;
    }

    void removeIgnore() {
        const std::optional<std::size_t> at = selectedIgnore();
        if (!at) {
            return;
        }
        const IgnoreEntry entry = ignores_[*at];
        engine_.withState([&](EngineState& state) { state.ignores.remove(entry.mask, entry.type); });
        ignores_.erase(ignores_.begin() + static_cast<std::ptrdiff_t>(*at));
        SendMessageA(page(PreferencePage::Lists)->item(IRC_IDC_LST_IGNORES), LB_DELETESTRING, *at, 0);
        selectIgnore(0);
    }

    void removeFriendOrEnemy(int listControl, bool isFriend) {
        const HWND list = page(PreferencePage::Lists)->item(listControl);
        const std::string line = selectedLine(list);
        const bool removed = engine_.withState([&](EngineState&) {
            if (book_ == nullptr || line.empty()) {
                return false;
            }
            if (isFriend) {
                return book_->friends.remove(line);
            }
            const Enemy* enemy = book_->enemies.findExact(line);
            return enemy != nullptr && book_->enemies.remove(*enemy);
        });
        if (!removed) {
            tell(isFriend ? "Friend not found!" : "Enemy not found!", "Error");
            return;
        }
        SendMessageA(list, LB_DELETESTRING, SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
    }

    /// "Add a Friend", "Add an Enemy" and "Add Ignore": the new line joins its list on the page.
    void openAdder(int control) {
        TabPage* lists = page(PreferencePage::Lists);
        if (editors_ == nullptr || lists == nullptr) {
            return;
        }
        const HWND around = lists->window();
        const auto lineTo = [](HWND list) {
            return [list](const std::string& line) {
                if (IsWindow(list)) {
                    addLine(list, line);
                }
            };
        };
        if (control == IRC_IDC_LST_ADD_FRIEND) {
            editors_->openAddFriend(around, lineTo(lists->item(IRC_IDC_LST_FRIENDS)));
        } else if (control == IRC_IDC_LST_ADD_ENEMY) {
            editors_->openAddEnemy(around, lineTo(lists->item(IRC_IDC_LST_ENEMIES)));
        } else {
            editors_->openAddIgnore(around, [this, list = lists->item(IRC_IDC_LST_IGNORES)](
                                                const std::string& mask) {
                if (IsWindow(list)) {
                    addLine(list, mask);
                    ignores_.push_back(IgnoreEntry{.type = static_cast<int>(IgnoreType::All), .mask = mask});
                }
            });
        }
    }

    void editFriend() {
        TabPage* lists = page(PreferencePage::Lists);
        const std::string name = selectedLine(lists->item(IRC_IDC_LST_FRIENDS));
        const bool known = !name.empty() && book_ != nullptr && engine_.withState([&](EngineState&) {
            return book_->friends.find(name) != nullptr;
        });
        if (!known) {
            tell("Friend not found!", "Error");
            return;
        }
        if (editors_ != nullptr) {
            editors_->openEditFriend(name);
        }
    }

    void editEnemy() {
        TabPage* lists = page(PreferencePage::Lists);
        const std::string mask = selectedLine(lists->item(IRC_IDC_LST_ENEMIES));
        const bool known = !mask.empty() && book_ != nullptr && engine_.withState([&](EngineState&) {
            return book_->enemies.findExact(mask) != nullptr;
        });
        if (!known) {
            tell("Enemy not found!", "Error");
            return;
        }
        if (editors_ != nullptr) {
            editors_->openEditEnemy(mask, lists->window());
        }
    }

    bool pageCommand(PreferencePage which, int control, int notification) {
        if (which == PreferencePage::General && control == IRC_IDC_GEN_SERVER_MANAGER) {
            if (!account_.empty()) {
                engine_.withState(
                    [&](EngineState& state) { state.settings.set(Var::LastServer, account_.c_str()); });
                serverManagers_.open(page(which)->window(), ServerManagerMode::SaveSettings);
            }
            return true;
        }
        if (which == PreferencePage::Miscellaneous && control == IRC_IDC_MSC_BAN_HELP) {
            banTypes_.open(window(), page(which)->window());
            return true;
        }
        if (which != PreferencePage::Lists) {
            return false;
        }
        switch (control) {
            case IRC_IDC_LST_IGNORES:
                if (notification == LBN_SELCHANGE || notification == LBN_DBLCLK) {
                    showIgnoreType();
                }
                return true;
            case IRC_IDC_LST_FRIENDS:
                if (notification == LBN_DBLCLK) {
                    editFriend();
                }
                return true;
            case IRC_IDC_LST_ENEMIES:
                if (notification == LBN_DBLCLK) {
                    editEnemy();
                }
                return true;
            case IRC_IDC_LST_ADD_FRIEND:
            case IRC_IDC_LST_ADD_ENEMY:
            case IRC_IDC_LST_ADD_IGNORE:
                openAdder(control);
                return true;
            case IRC_IDC_LST_REMOVE_IGNORE:
                removeIgnore();
                return true;
            case IRC_IDC_LST_REMOVE_FRIEND:
                removeFriendOrEnemy(IRC_IDC_LST_FRIENDS, true);
                return true;
            case IRC_IDC_LST_REMOVE_ENEMY:
                removeFriendOrEnemy(IRC_IDC_LST_ENEMIES, false);
                return true;
            default:
                break;
        }
        for (std::size_t type = 0; type < std::size(kIgnoreTypeButtons); ++type) {
            if (control == kIgnoreTypeButtons[type] && notification == BN_CLICKED) {
                setIgnoreType(static_cast<int>(type));
                return true;
            }
        }
        return false;
    }

    bool onCommand(int control, int notification) override {
        if (control != IDOK) {
            return ModelessDialog::onCommand(control, notification);
        }
        const PreferenceForm form = read();
        engine_.withState([&](EngineState& state) { storePreferences(state, account_, form); });
        if (saveFiles_) {
            saveFiles_();
        }
        close();
        return true;
    }

    Engine& engine_;
    ContactBook* book_;
    ListEditors* editors_;
    ServerManagers& serverManagers_;
    std::function<void()>& saveFiles_;
    std::string account_;
    std::array<TabPage*, kPreferencePageCount> pages_{};
    std::vector<IgnoreEntry> ignores_;
    HelpWindow banTypes_;
};

}  // namespace

PreferencesWindow::PreferencesWindow(const DialogEnvironment& environment, Engine& engine, ContactBook* book,
                                     ServerManagers& serverManagers, std::function<void()> saveFiles)
    : environment_(environment),
      engine_(engine),
      book_(book),
      serverManagers_(serverManagers),
      saveFiles_(std::move(saveFiles)) {}

PreferencesWindow::~PreferencesWindow() {
    close();
}

void PreferencesWindow::open(const std::string& account, HWND parent) {
    if (slot_ == nullptr) {
        auto* dialog = new PreferencesDialog(environment_, engine_, book_, serverManagers_, saveFiles_,
                                             account, editors_);
        slot_ = dialog;
        dialog->onEnd = [this] { slot_ = nullptr; };
        if (!dialog->open(parent)) {
            if (dialog->window() == nullptr) {
                slot_ = nullptr;
                delete dialog;
            }
            return;
        }
    }
    ShowWindow(slot_->window(), SW_SHOW);
}

HWND PreferencesWindow::window() const {
    return slot_ ? slot_->window() : nullptr;
}

void PreferencesWindow::close() {
    if (slot_ != nullptr) {
        slot_->close();
    }
}

}  // namespace irc::dialogs
