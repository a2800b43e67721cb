#include "irc/dialogs/wizards/wizard_pages.h"

#include "irc/dialogs/wizards/wizard_ids.h"
#include "irc/dialogs/wizards/wizard_rules.h"
#include "irc/engine/engine.h"
#include "irc/engine/engine_contacts.h"
#include "sdk/medium_requests.h"
#include "sdk/preference_records.h"
#include "win32/unique_handle.h"

#include <fstream>
#include <list>

namespace irc::dialogs {
namespace {

constexpr std::size_t kLongestField = 1023;
/// Where the page's heading is painted, in dialog units, and its size in points.
constexpr int kHeadingLeft = 16;
constexpr int kHeadingTop = 25;
constexpr int kHeadingPoints = 12;
/// The types of `showConnectionWizard` that enter the page.
constexpr int kEnterTypes[] = {1, 4};
/// The Configure IRC page's distance from the wizard's left edge, in the wizard's dialog units.
constexpr int kPageLeft = 102;

/// Puts a page beside the wizard's picture, as the wizard's own pages stand.
void placeBesidePicture(HWND page, HWND wizard) {
    RECT left{kPageLeft, 0, 0, 0};
    MapDialogRect(wizard, &left);
    SetWindowPos(page, nullptr, left.left, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

std::string listText(HWND list, LRESULT at) {
    std::string text(static_cast<std::size_t>(SendMessageA(list, LB_GETTEXTLEN, at, 0)), '\0');
    SendMessageA(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

class ConfigureIrcPage final : public ModelessDialog {
public:
    explicit ConfigureIrcPage(const DialogEnvironment& environment) : ModelessDialog(environment) {}

    bool open(HWND parent) {
        if (!createPage(IRC_IDD_CONFIGURE_IRC, parent)) {
            return false;
        }
        placeBesidePicture(window(), parent);
        return true;
    }

    ConfigureIrcFields fields() const {
        return ConfigureIrcFields{.nickname = itemText(IRC_IDC_CI_NICKNAME, kLongestField),
                                  .alternate = itemText(IRC_IDC_CI_ALTERNATE, kLongestField),
                                  .username = itemText(IRC_IDC_CI_USERNAME, kLongestField),
                                  .userInformation = itemText(IRC_IDC_CI_USER_INFORMATION, kLongestField),
                                  .identd = IsDlgButtonChecked(window(), IRC_IDC_CI_IDENTD) == BST_CHECKED};
    }

    /// True when the page may be left; otherwise the user has been told what is missing.
    bool validate() const {
        if (const std::optional<const char*> refusal = configureIrcRefusal(fields())) {
            tell(*refusal, "Error");
            return false;
        }
        return true;
    }

private:
    bool onInit() override {
        const int height =
            -MulDiv(kHeadingPoints, GetDeviceCaps(win32::WindowDc(nullptr).get(), LOGPIXELSY), 72);
        heading_.reset(CreateFontA(height, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_SWISS, "Arial"));
        return true;
    }

    std::optional<INT_PTR> onMessage(UINT message, WPARAM wParam, LPARAM) override {
        switch (message) {
            case WM_CTLCOLORDLG:
                return reinterpret_cast<INT_PTR>(white_.get());
            case WM_CTLCOLORSTATIC:
            case WM_CTLCOLORBTN:
                SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
                return reinterpret_cast<INT_PTR>(white_.get());
            case WM_PAINT: {
                PAINTSTRUCT paint;
                const HDC dc = BeginPaint(window(), &paint);
                RECT at{kHeadingLeft, kHeadingTop, 0, 0};
                MapDialogRect(window(), &at);
                {
                    const win32::Selected font(dc, heading_);
                    SetBkMode(dc, TRANSPARENT);
                    TextOutA(dc, at.left, at.top - 20, "Configure IRC", 13);
                }
                EndPaint(window(), &paint);
                return 0;
            }
            default:
                return std::nullopt;
        }
    }

    win32::Brush white_{CreateSolidBrush(RGB(255, 255, 255))};
    win32::Font heading_;
};

/// The host's group chain, copied so that the page can hand it back to the host later.
class GroupCopy {
public:
    explicit GroupCopy(const void* chain) {
        for (auto* link = static_cast<const sdk::BuddyGroupLink*>(chain); link != nullptr;
             link = link->next) {
            names_.emplace_back(link->name != nullptr ? link->name : "");
        }
        links_.resize(names_.size());
        auto name = names_.begin();
        for (std::size_t i = 0; i < links_.size(); ++i, ++name) {
            links_[i].name = name->c_str();
            links_[i].next = i + 1 < links_.size() ? &links_[i + 1] : nullptr;
        }
    }
    const void* head() const { return links_.empty() ? nullptr : &links_.front(); }

private:
    std::list<std::string> names_;
    std::vector<sdk::BuddyGroupLink> links_;
};

class HostmaskPrompt final : public ModelessDialog {
public:
    HostmaskPrompt(const DialogEnvironment& environment,
                   std::function<bool(HostmaskPrompt&, const std::string&)> ok)
        : ModelessDialog(environment), ok_(std::move(ok)) {}
    bool open(HWND parent) {
        if (!create(IRC_IDD_ADD_HOSTMASK, parent)) {
            return false;
        }
        centreAndShow(parent);
        SetFocus(item(IRC_IDC_AH_MASK));
        return true;
    }
    void say(const char* text) const { tell(text, "Error"); }

private:
    bool onInit() override { return false; }
    bool onCommand(int control, int notification) override {
        if (control == IDOK) {
            if (ok_(*this, itemText(IRC_IDC_AH_MASK, kLongestField))) {
                close();
            }
            return true;
        }
        return ModelessDialog::onCommand(control, notification);
    }
    std::function<bool(HostmaskPrompt&, const std::string&)> ok_;
};

class AddBuddyPage final : public ModelessDialog {
public:
    AddBuddyPage(const DialogEnvironment& environment, Engine& engine, const void* groups)
        : ModelessDialog(environment), engine_(engine), groups_(groups) {}

    bool open(HWND parent) {
        if (!createPage(IRC_IDD_ADD_BUDDY, parent)) {
            return false;
        }
        placeBesidePicture(window(), parent);
        ShowWindow(window(), SW_SHOW);
        SetFocus(item(IRC_IDC_AB_NAME));
        return true;
    }

private:
    HWND maskList() const { return item(IRC_IDC_AB_MASKS); }

    bool onInit() override {
        resetMasks();
        return false;
    }

    void onDestroy() override {
        if (prompt_ != nullptr) {
            prompt_->close();
        }
    }

    void resetMasks() {
        masks_ = {kAnyMask};
        showMasks();
    }

    void showMasks() {
        SendMessageA(maskList(), LB_RESETCONTENT, 0, 0);
        for (const std::string& mask : masks_) {
            SendMessageA(maskList(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mask.c_str()));
        }
    }

    void openPrompt() {
        if (prompt_ != nullptr) {
            return;
        }
        auto* prompt =
            new HostmaskPrompt(environment(), [this](HostmaskPrompt& dialog, const std::string& mask) {
                const MaskAdd outcome = addBuddyMask(masks_, mask);
                if (outcome != MaskAdd::Added) {
                    dialog.say(maskAddText(outcome));
                    return false;
                }
                showMasks();
                return true;
            });
        prompt_ = prompt;
        prompt->onEnd = [this] { prompt_ = nullptr; };
        if (!prompt->open(window()) && prompt->window() == nullptr) {
            prompt_ = nullptr;
            delete prompt;
        }
    }

    void removeMask() {
        const LRESULT at = SendMessageA(maskList(), LB_GETCURSEL, 0, 0);
        if (at == LB_ERR) {
            return;
        }
        std::erase(masks_, listText(maskList(), at));
        SendMessageA(maskList(), LB_DELETESTRING, at, 0);
    }

    void addBuddy() {
        const std::string name = itemText(IRC_IDC_AB_NAME, kLongestField);
        if (name.empty()) {
            tell("Please enter a nickname!", "Error");
            return;
        }
        const std::string contactText = buddyContactText(name, masks_);
        const bool added = engine_.withState([&](EngineState& state) {
            NotifyList& notify = state.book.notify;
            if (notify.findGlobalNotify(name) != nullptr) {
                return false;
            }
            GlobalNotifyEntry& global = notify.newGlobalNotify(name);
            for (const std::string& mask : masks_) {
                NotifyList::addGlobalNotifyMask(global, mask);
            }
            global.contactText = contactText;
            EngineContacts env(state);
            for (Connection* connection : state.connections.snapshot()) {
                if (connection->state != LinkState::Connected || !connection->registered) {
                    continue;
                }
                NotifyEntry& entry = notify.addNotify(env, connection->id, name, std::nullopt);
                for (const std::string& mask : masks_) {
                    if (!entry.hasMask(mask)) {
                        notify.addNotifyMask(env, entry, mask);
                    }
                }
                entry.contactText = contactText;
            }
            return true;
        });
        if (!added) {
            tell("Buddy name already exists.", "Error");
            return;
        }
        if (environment().host != nullptr) {
            sdk::ContactAddRequest request{};
            request.group = groups_.head();
            request.contactText = contactText.c_str();
            request.nick = name.c_str();
            request.nickOut = name.c_str();
            environment().host->request(sdk::Component::buddy,
                                        static_cast<std::int32_t>(sdk::BuddyCode::addContact),
                                        sdk::kHostInstance, &request);
        }
        engine_.withState([&](EngineState& state) {
            state.attachMenu(MenuAttach{.connectionId = -1, .name = contactText, .kind = MenuKind::Contact},
                             true);
        });
        setItemText(IRC_IDC_AB_NAME, "");
        resetMasks();
    }

    bool onCommand(int control, int notification) override {
        switch (control) {
            case IRC_IDC_AB_ADD:
                openPrompt();
                return true;
            case IRC_IDC_AB_REMOVE:
                removeMask();
                return true;
            case IRC_IDC_AB_ADD_BUDDY:
                addBuddy();
                return true;
            case IDOK:
            case IDCANCEL:
                // Enter and Escape belong to the wizard.
                return true;
            default:
                return ModelessDialog::onCommand(control, notification);
        }
    }

    Engine& engine_;
    GroupCopy groups_;
    std::vector<std::string> masks_;
    ModelessDialog* prompt_ = nullptr;
};

class ImportResultPage final : public ModelessDialog {
public:
    ImportResultPage(const DialogEnvironment& environment, bool imported)
        : ModelessDialog(environment), imported_(imported) {}
    bool open(HWND parent) {
        if (!createPage(IRC_IDD_IMPORT_RESULT, parent)) {
            return false;
        }
        placeBesidePicture(window(), parent);
        ShowWindow(item(imported_ ? IRC_IDC_IR_DONE : IRC_IDC_IR_FAILED), SW_SHOW);
        ShowWindow(window(), SW_SHOW);
        return true;
    }

private:
    bool onCommand(int, int) override { return true; }
    bool imported_;
};

template <class Page, class... Arguments>
ModelessDialog* openPage(ModelessDialog*& slot, HWND parent, const DialogEnvironment& environment,
                         Arguments&&... arguments) {
    auto* page = new Page(environment, std::forward<Arguments>(arguments)...);
    slot = page;
    page->onEnd = [&slot, page] {
        if (slot == page) {
            slot = nullptr;
        }
    };
    if (!page->open(parent) && page->window() == nullptr) {
        slot = nullptr;
        delete page;
    }
    return slot;
}

}  // namespace

WizardPages::WizardPages(const DialogEnvironment& environment, Engine& engine,
                         std::function<void(const char*)> importNotifyList)
    : environment_(environment), engine_(engine), importNotifyList_(std::move(importNotifyList)) {}

WizardPages::~WizardPages() {
    closeAll();
}

int WizardPages::showConnectionWizard(int type, HWND parent) {
    if (std::find(std::begin(kEnterTypes), std::end(kEnterTypes), type) != std::end(kEnterTypes)) {
        if (configure_ == nullptr &&
            openPage<ConfigureIrcPage>(configure_, parent, environment_) != nullptr) {
            SetFocus(GetDlgItem(configure_->window(), IRC_IDC_CI_NICKNAME));
        }
        if (configure_ != nullptr) {
            ShowWindow(configure_->window(), SW_SHOW);
        }
        return 1;
    }
    if (configure_ == nullptr) {
        return 0;
    }
    if (!static_cast<ConfigureIrcPage*>(configure_)->validate()) {
        return 1;
    }
    ShowWindow(configure_->window(), SW_HIDE);
    return 0;
}

int WizardPages::connectionWizardOk() {
    if (configure_ == nullptr) {
        return 0;
    }
    const ConfigureIrcFields fields = static_cast<ConfigureIrcPage*>(configure_)->fields();
    engine_.withState([&](EngineState& state) { storeConfigureIrc(state, fields); });
    configure_->close();
    return 0;
}

int WizardPages::connectionWizardCancel() {
    if (configure_ != nullptr) {
        configure_->close();
    }
    return 0;
}

int WizardPages::buddyWizardShow(int show, HWND parent, const void* groups, int import, const char* iniFile) {
    if (show == 0 && parent == nullptr) {
        if (buddy_ != nullptr) {
            buddy_->close();
        }
        return 0;
    }
    if (show == 1 && import == 1) {
        // The page being replaced goes first, so the slot never loses a window.
        if (buddy_ != nullptr) {
            buddy_->close();
        }
        const bool readable = iniFile != nullptr && std::ifstream(iniFile).good();
        if (readable && importNotifyList_) {
            importNotifyList_(iniFile);
        }
        openPage<ImportResultPage>(buddy_, parent, environment_, readable);
        return 0;
    }
    if (show == 1) {
        if (buddy_ != nullptr) {
            ShowWindow(buddy_->window(), SW_SHOW);
        } else {
            openPage<AddBuddyPage>(buddy_, parent, environment_, engine_, groups);
        }
        return 0;
    }
    if (buddy_ != nullptr) {
        ShowWindow(buddy_->window(), SW_HIDE);
    }
    return 0;
}

int WizardPages::buddyWizardOk() {
    if (buddy_ != nullptr) {
        buddy_->close();
    }
    return 0;
}

int WizardPages::buddyWizardCancel() {
    return buddyWizardOk();
}

HWND WizardPages::configurePage() const {
    return configure_ ? configure_->window() : nullptr;
}

HWND WizardPages::buddyPage() const {
    return buddy_ ? buddy_->window() : nullptr;
}

void WizardPages::closeAll() {
    connectionWizardCancel();
    buddyWizardOk();
}

}  // namespace irc::dialogs
