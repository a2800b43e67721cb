/*
 * Runs the server manager window: a tree of servers by group and region, three tabbed pages, and
 * an editor window for adding or changing an entry. Selecting a server in the tree leads to
 * choose(), which stores the perform text of the entry left behind and loads the new one. Controls
 * are read before the engine lock is taken and filled after it is released, with EntryView copies
 * carrying the data across. The editor reports a result through showEntry, and the connect button
 * gathers the pages into one form for applyServerManager. ServerManagers tracks the open windows,
 * which own themselves.
 */
#include "irc/dialogs/server_manager/server_manager_dialog.h"

#include "base/ascii.h"
#include "irc/dialogs/framework/tab_pages.h"
#include "irc/dialogs/server_manager/server_manager_ids.h"
#include "irc/dialogs/server_manager/server_rules.h"
#include "irc/engine/engine.h"
#include "sdk/buddy_records.h"
#include "win32/unique_handle.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <map>
#include <memory>

namespace irc::dialogs {
namespace {

/// The longest text read from a one-line field.
constexpr std::size_t kLongestField = 1023;

// The two arrays below are indexed by this enum, so a new page goes into all three at the same
// position. Count is no page; it gives the size of pages_.
enum class Page { Personal, Identd, Perform, Count };
constexpr int kPageTemplates[] = {IRC_IDD_PERSONAL_PAGE, IRC_IDD_IDENTD_PAGE, IRC_IDD_PERFORM_PAGE};
constexpr const char* kPageLabels[] = {"Personal Information", "Identd", "Perform Buffer"};

/// Images of the tree: a group, one per region in `kTreeRegions` order, a server and a chosen one.
enum TreeImage : int { kGroupImage = 0, kFirstRegionImage = 1, kServerImage = 7, kChosenServerImage = 8 };
// Indexed by image number: entry 0 is the group, 1 to 6 the regions, 7 a server and 8 a selected
// server. The order must stay in step with TreeImage.
constexpr COLORREF kImageColours[] = {RGB(230, 180, 60), RGB(40, 90, 200),  RGB(200, 40, 40),
                                      RGB(40, 150, 80),  RGB(220, 120, 30), RGB(120, 120, 120),
                                      RGB(150, 60, 170), RGB(90, 90, 90),   RGB(30, 170, 30)};
constexpr int kImageSize = 16;

/// Small drawn pictures: a square for a group, discs for regions and servers.
win32::ImageList makeTreeImages() {
    // Room for nine images, one per colour. The mask plane is what makes the background
    // transparent later.
    win32::ImageList images(ImageList_Create(kImageSize, kImageSize, ILC_COLOR32 | ILC_MASK, 9, 0));
    const win32::WindowDc screen(nullptr);
    const win32::MemoryDc memory(screen.get());
    for (int i = 0; i < static_cast<int>(std::size(kImageColours)); ++i) {
        const win32::Bitmap picture(CreateCompatibleBitmap(screen.get(), kImageSize, kImageSize));
        {
            // This inner block ends before the picture is added, because ImageList_AddMasked needs
            // a bitmap that is not selected into a device context.
            const win32::Selected drawnOn(memory.get(), picture);
            const RECT all{0, 0, kImageSize, kImageSize};
            // Magenta is the transparent colour: ImageList_AddMasked below turns each pixel of
            // exactly this value into mask, so no entry of kImageColours may use it.
            const win32::Brush background(CreateSolidBrush(RGB(255, 0, 255)));
            FillRect(memory.get(), &all, background.get());
            const win32::Brush fill(CreateSolidBrush(kImageColours[i]));
            const win32::Selected brush(memory.get(), fill);
            if (i == kGroupImage) {
                Rectangle(memory.get(), 1, 3, 15, 14);
            } else {
                Ellipse(memory.get(), 2, 2, 14, 14);
            }
        }
        ImageList_AddMasked(images.get(), picture.get(), RGB(255, 0, 255));
    }
    return images;
}

class ServerManagerDialog;

/// "Add a server" and "Edit Server": one editor with the two templates' numbers.
class ServerEditor final : public ModelessDialog {
public:
    enum class Kind { Add, Edit };

    // The entry is null for Add. For Edit it points into the engine's server list and may be
    // removed while the editor is open, so it is looked up again under the lock before it is read.
    ServerEditor(const DialogEnvironment& environment, Engine& engine, ServerManagerDialog& manager,
                 Kind kind, ServerEntry* entry)
        : ModelessDialog(environment), engine_(engine), manager_(manager), kind_(kind), entry_(entry) {}

    bool open(HWND parent) {
        if (!create(kind_ == Kind::Add ? IRC_IDD_ADD_SERVER : IRC_IDD_EDIT_SERVER, parent)) {
            return false;
        }
        centreAndShow(parent);
        SetFocus(item(IRC_IDC_SE_DESCRIPTION));
        return true;
    }

private:
    // The two templates share the text fields but number the country box, the group box and the OK
    // button differently; these helpers hide that from the rest of the class.
    int countryBox() const { return kind_ == Kind::Add ? IRC_IDC_ADD_COUNTRY : IRC_IDC_EDIT_COUNTRY; }
    int groupBox() const { return kind_ == Kind::Add ? IRC_IDC_ADD_GROUP : IRC_IDC_EDIT_GROUP; }
    int okButton() const { return kind_ == Kind::Add ? IDOK : IRC_IDC_EDIT_OK; }

    bool onInit() override;
    bool onCommand(int control, int notification) override;

    // Makes a plain copy of the controls, which can then be used under the engine lock without
    // touching a window.
    ServerEditorForm readForm() const {
        return ServerEditorForm{.description = itemText(IRC_IDC_SE_DESCRIPTION, kLongestField),
                                .host = itemText(IRC_IDC_SE_HOST, kLongestField),
                                .country = itemText(countryBox(), kLongestField),
                                .port = itemText(IRC_IDC_SE_PORT, kLongestField),
                                .group = itemText(groupBox(), kLongestField),
                                .password = itemText(IRC_IDC_SE_PASSWORD, kLongestField)};
    }

    Engine& engine_;
    ServerManagerDialog& manager_;
    Kind kind_;
    ServerEntry* entry_;
};

/// The tree items of one group: the group's own item and its region items, made on first use.
struct GroupItems {
    // The name is compared folded by groupFor, so groups that differ only in that way share one
    // tree item, labelled with the spelling met first.
    std::string name;
    HTREEITEM group = nullptr;
    // Same order as kTreeRegions; null means that the region has no item at present.
    std::array<HTREEITEM, std::size(kTreeRegions)> regions{};
};

// The ServerEntry pointers in servers_ and chosen_ are not owned, and the engine's list can change
// between two messages. Before one is followed, stillListed confirms it under the engine lock;
// outside the lock they are only compared.
class ServerManagerDialog final : public ModelessDialog {
public:
    ServerManagerDialog(const DialogEnvironment& environment, Engine& engine, ServerManagerMode mode)
        : ModelessDialog(environment), engine_(engine), mode_(mode) {}

    bool open(HWND parent) {
        if (!create(IRC_IDD_SERVER_MANAGER, parent)) {
            return false;
        }
        centreAndShow(parent);
        return true;
    }

    /// An editor's entry was added or changed: its item is made again and chosen as a click would
    /// choose it (the page of the entry chosen before keeps what it showed, and the new one shows
    /// its own nick and perform commands), and the server and port fields always show the entry as
    /// it now is.
    void showEntry(const EntryView& view) {
        // The old item has to go first, as an edit can change the description, region or group and
        // so the item's place. Deleting a selected item can make the tree select a neighbour,
        // which runs choose() for that one; the steps below set the selection right again.
        removeItemOf(view.entry);
        const HTREEITEM made = insertServer(view);
        TreeView_SelectItem(item(IRC_IDC_SM_TREE), made);
        // Normally the tree has already reported the selection and choose() has run. This covers
        // the case in which it has not.
        if (chosen_ != view.entry) {
            choose(made);
        }
        chosenItem_ = made;
        // choose() returns early for an entry that is already chosen, so after an edit from host
        // "a" to host "b" the field would still show "a" without these two lines.
        setItemText(IRC_IDC_SM_SERVER, view.host);
        setItemText(IRC_IDC_SM_PORT, view.ports);
    }

private:
    // Usable once onInit has opened the pages; before that the pointers are null.
    TabPage& page(Page which) const { return *pages_[static_cast<std::size_t>(which)]; }

    bool onInit() override {
        images_ = makeTreeImages();
        const HWND tree = item(IRC_IDC_SM_TREE);
        TreeView_SetImageList(tree, images_.get(), TVSIL_NORMAL);
        if (mode_ == ServerManagerMode::SaveSettings) {
            setItemText(IRC_IDC_SM_CONNECT, "Save Settings");
        }
        const HWND tabs = item(IRC_IDC_SM_TABS);
        insertTabs(tabs, {std::begin(kPageLabels), std::end(kPageLabels)});
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            // The tab control is passed along with the parent window, and the order of opening
            // gives each page its index in Page.
            pages_[i] = TabPage::open(environment(), kPageTemplates[i], window(), tabs);
            if (pages_[i] == nullptr) {
                return true;
            }
            // The page number is captured by value, since the loop variable is gone when a command
            // arrives.
            pages_[i]->commands = [this, which = static_cast<Page>(i)](int control, int) {
                return pageCommand(which, control);
            };
        }
        // The same limit as in readPerform, so the box takes no more typing than is read back.
        SendMessageA(page(Page::Perform).item(IRC_IDC_PB_COMMANDS), EM_LIMITTEXT, kLongestPerform, 0);
        showPage(Page::Personal);

        // Carries what the window needs out of the lock in one piece, so that list, preselection
        // and identity stem from the same moment.
        struct Opening {
            std::vector<EntryView> entries;
            std::optional<std::size_t> last;
            IdentityFields identity;
        };
        // Everything is copied under the lock; the windows are filled outside it, since the tree
        // reports its selection back at once.
        const Opening opening = engine_.withState([&](EngineState& state) {
            Opening gathered;
            const std::string lastServer = state.settings.stringOr(Var::LastServer, "");
            for (const auto& entry : state.servers.entries()) {
                // The search does not stop at the first match: with hosts a, b, b and last server
                // "b", index 2 is kept.
                if (!lastServer.empty() && base::equalsFolded(entry->host, lastServer)) {
                    gathered.last = gathered.entries.size();
                }
                gathered.entries.push_back(viewOf(*entry));
            }
            const Settings& settings = state.settings;
            // The nickname comes from the last used server's entry if it is still listed,
            // otherwise from the general setting. The other fields are not kept per server and
            // come from the settings.
            gathered.identity =
                IdentityFields{.nickname = gathered.last ? gathered.entries[*gathered.last].nick
                                                         : settings.stringOr(Var::Nickname, ""),
                               .alternate = settings.stringOr(Var::NicknameAlt, ""),
                               .userInformation = settings.stringOr(Var::Gecos, ""),
                               .username = settings.stringOr(Var::Username, ""),
                               .identd = settings.getBool(Var::IdentServer),
                               .identUserId = settings.stringOr(Var::IdentUserid, ""),
                               .identSystem = settings.stringOr(Var::IdentSystem, ""),
                               .identPort = settings.stringOr(Var::IdentPort, "")};
            return gathered;
        });
        if (!opening.entries.empty()) {
            // A placeholder for a list in which nothing is chosen yet; it is replaced below when
            // the last server was found.
            setItemText(IRC_IDC_SM_SERVER, "-");
        }
        HTREEITEM lastItem = nullptr;
        for (std::size_t i = 0; i < opening.entries.size(); ++i) {
            const HTREEITEM made = insertServer(opening.entries[i]);
            // Compares an optional with an index, so an empty optional matches no entry.
            if (opening.last == i) {
                lastItem = made;
            }
        }
        fillIdentity(opening.identity);
        if (opening.last) {
            const EntryView& last = opening.entries[*opening.last];
            // Both members are set before TreeView_SelectItem, because the tree reports the
            // selection while that call runs. choose() then sees an entry that is already chosen
            // and returns, instead of loading the fields a second time.
            chosen_ = last.entry;
            chosenItem_ = lastItem;
            setItemText(IRC_IDC_SM_SERVER, last.host);
            setItemText(IRC_IDC_SM_PORT, last.ports);
            showPerform(&last);
            TreeView_SelectItem(tree, lastItem);
        }
        return true;
    }

    std::optional<INT_PTR> onMessage(UINT message, WPARAM, LPARAM lParam) override {
        // The tree does not own its image list, so the list is detached before it is destroyed.
        // The tree, being a child window, still exists at this point.
        if (message == WM_DESTROY) {
            // The pages and editors go with the window; the pictures and records with the object.
            TreeView_SetImageList(item(IRC_IDC_SM_TREE), nullptr, TVSIL_NORMAL);
            images_.reset();
            return std::nullopt;
        }
        if (message != WM_NOTIFY) {
            return std::nullopt;
        }
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == IRC_IDC_SM_TABS && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
            // shown_ still names the page being left, as showPage changes it only afterwards. In
            // the opposite order the perform text would not be stored on leaving its page.
            leavePerform();
            showPage(static_cast<Page>(TabCtrl_GetCurSel(item(IRC_IDC_SM_TABS))));
        } else if (header->idFrom == IRC_IDC_SM_TREE &&
                   (header->code == static_cast<UINT>(TVN_SELCHANGEDA) ||
                    header->code == static_cast<UINT>(TVN_SELCHANGEDW))) {
            // Both the ANSI and the Unicode notification are accepted; the structures differ only
            // in the character type of their text pointers, so hItem can be read through either.
            const auto* change = reinterpret_cast<const NMTREEVIEWA*>(lParam);
            choose(change->itemNew.hItem);
        }
        return std::nullopt;
    }

    // TabCtrl_SetCurSel sends no TCN_SELCHANGE, so setting the tab here does not come back through
    // onMessage.
    void showPage(Page which) {
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            ShowWindow(pages_[i]->window(), static_cast<Page>(i) == which ? SW_SHOW : SW_HIDE);
        }
        TabCtrl_SetCurSel(item(IRC_IDC_SM_TABS), static_cast<int>(which));
        shown_ = which;
    }

    // The tree.

    GroupItems& groupFor(const std::string& name) {
        // The returned reference points into a vector and is valid only until a group is added or
        // erased; callers use it at once and do not keep it.
        for (GroupItems& group : groups_) {
            if (base::equalsFolded(group.name, name)) {
                return group;
            }
        }
        GroupItems& group = groups_.emplace_back(GroupItems{.name = name});
        group.group = insertItem(TVI_ROOT, name, kGroupImage, kGroupImage);
        return group;
    }

    HTREEITEM insertItem(HTREEITEM parent, const std::string& text, int image, int chosenImage) {
        TVINSERTSTRUCTA insert{};
        insert.hParent = parent;
        // Siblings are sorted by text as they are inserted, so the order of calls does not decide
        // the order on screen.
        insert.hInsertAfter = TVI_SORT;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        // The cast is harmless for an insertion, in which the tree copies the text and does not
        // write to it.
        insert.item.pszText = const_cast<char*>(text.c_str());
        insert.item.iImage = image;
        insert.item.iSelectedImage = chosenImage;
        return reinterpret_cast<HTREEITEM>(
            SendMessageA(item(IRC_IDC_SM_TREE), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }

    HTREEITEM insertServer(const EntryView& entry) {
        GroupItems& group = groupFor(entry.group);
        const Region region = treeRegion(entry.region);
        // Relies on treeRegion giving a member of kTreeRegions, as a miss would index one past the
        // end of group.regions.
        const auto at = static_cast<std::size_t>(
            std::find(std::begin(kTreeRegions), std::end(kTreeRegions), region) - std::begin(kTreeRegions));
        HTREEITEM& regionItem = group.regions[at];
        if (regionItem == nullptr) {
            // Region images follow the group's, so position 2 in kTreeRegions uses image 3. The
            // numbering leaves room for six regions before the server image at 7.
            const int image = kFirstRegionImage + static_cast<int>(at);
            regionItem = insertItem(group.group, regionName(region), image, image);
        }
        const HTREEITEM made = insertItem(regionItem, entry.description, kServerImage, kChosenServerImage);
        // Registered only after the insertion, because the tree hands out the handle that serves
        // as the key.
        servers_[made] = entry.entry;
        return made;
    }

    // The map entry is erased before the tree item. A selection change during the deletion then no
    // longer finds the old handle, and no dead handle stays behind as a key.
    void removeItemOf(const ServerEntry* entry) {
        for (auto it = servers_.begin(); it != servers_.end(); ++it) {
            if (it->second == entry) {
                const HTREEITEM server = it->first;
                servers_.erase(it);
                deleteServerItem(server);
                return;
            }
        }
    }

    /// Deletes a server's item, and its region and group items when nothing is left under them.
    void deleteServerItem(HTREEITEM server) {
        const HWND tree = item(IRC_IDC_SM_TREE);
        // The parent has to be fetched first; once the item is deleted its handle can no longer be
        // asked.
        const HTREEITEM region = TreeView_GetParent(tree, server);
        TreeView_DeleteItem(tree, server);
        if (region == nullptr || TreeView_GetChild(tree, region) != nullptr) {
            return;
        }
        for (auto group = groups_.begin(); group != groups_.end(); ++group) {
            // Finds the owning group by its region handle, which also gives the slot that must
            // become null so that insertServer makes a new item next time.
            const auto slot = std::find(group->regions.begin(), group->regions.end(), region);
            if (slot == group->regions.end()) {
                continue;
            }
            *slot = nullptr;
            TreeView_DeleteItem(tree, region);
            if (TreeView_GetChild(tree, group->group) == nullptr) {
                TreeView_DeleteItem(tree, group->group);
                // Erasing ends the validity of the iterator, so the function returns right after
                // this block without advancing it.
                groups_.erase(group);
            }
            return;
        }
    }

    /// A tree item was chosen: a server item shows its own entry.
    void choose(HTREEITEM chosenItem) {
        // Recorded for group and region items too. The fields then go on showing the previous
        // server, while deleteChosen finds no server under this item and does nothing.
        chosenItem_ = chosenItem;
        const auto found = servers_.find(chosenItem);
        if (found == servers_.end() || found->second == chosen_) {
            return;
        }
        // Read before the lock and before the page is refilled: this is still the text of the
        // entry being left.
        const PerformFields perform = readPerform();
        const std::optional<EntryView> view = engine_.withState([&](EngineState& state) {
            // Storing the old entry and copying the new one share one lock, and each is checked
            // separately: a vanished old entry loses its text, but the new one is still shown.
            if (stillListed(state.servers, chosen_)) {
                storePerform(*chosen_, perform);
            }
            return stillListed(state.servers, found->second) ? std::optional(viewOf(*found->second))
                                                             : std::nullopt;
        });
        if (!view) {
            // Without a chosen entry the notice written to the commands box below cannot be stored
            // as some server's perform text.
            chosen_ = nullptr;
            setItemText(IRC_IDC_SM_SERVER, "Unknown error");
            page(Page::Personal).setItemText(IRC_IDC_PI_NICKNAME, engine_.withState([](EngineState& state) {
                return state.settings.stringOr(Var::Nickname, "");
            }));
            page(Page::Perform).setItemText(IRC_IDC_PB_COMMANDS, "No server selected.");
            return;
        }
        chosen_ = view->entry;
        page(Page::Personal).setItemText(IRC_IDC_PI_NICKNAME, view->nick);
        setItemText(IRC_IDC_SM_SERVER, view->host);
        setItemText(IRC_IDC_SM_PORT, view->ports);
        showPerform(&*view);
    }

    // The pages.

    void fillIdentity(const IdentityFields& identity) {
        TabPage& personal = page(Page::Personal);
        personal.setItemText(IRC_IDC_PI_NICKNAME, identity.nickname);
        personal.setItemText(IRC_IDC_PI_ALTERNATE, identity.alternate);
        personal.setItemText(IRC_IDC_PI_USER_INFORMATION, identity.userInformation);
        personal.setItemText(IRC_IDC_PI_USERNAME, identity.username);
        TabPage& identd = page(Page::Identd);
        identd.setItemText(IRC_IDC_ID_USERID, identity.identUserId);
        identd.setItemText(IRC_IDC_ID_SYSTEM, identity.identSystem);
        identd.setItemText(IRC_IDC_ID_PORT, identity.identPort);
        identd.check(IRC_IDC_ID_ENABLE, identity.identd);
    }

    // Null clears the check box and the text.
    void showPerform(const EntryView* entry) {
        TabPage& perform = page(Page::Perform);
        perform.check(IRC_IDC_PB_ENABLE, entry && entry->perform);
        perform.setItemText(IRC_IDC_PB_COMMANDS, entry ? entry->commands : "");
    }

    PerformFields readPerform() const {
        const TabPage& perform = page(Page::Perform);
        return PerformFields{.enabled = perform.checked(IRC_IDC_PB_ENABLE),
                             .commands = perform.itemText(IRC_IDC_PB_COMMANDS, kLongestPerform)};
    }

    // Does nothing unless the perform page is the visible one. The text goes to the entry chosen
    // in the tree, whatever the server field says.
    void leavePerform() {
        if (shown_ != Page::Perform) {
            return;
        }
        const PerformFields perform = readPerform();
        engine_.withState([&](EngineState& state) {
            if (stillListed(state.servers, chosen_)) {
                storePerform(*chosen_, perform);
            }
        });
    }

    // Reads both pages whether visible or not, since hidden pages keep their controls.
    IdentityFields readIdentity() const {
        const TabPage& personal = page(Page::Personal);
        const TabPage& identd = page(Page::Identd);
        return IdentityFields{
            .nickname = personal.itemText(IRC_IDC_PI_NICKNAME, kLongestField),
            .alternate = personal.itemText(IRC_IDC_PI_ALTERNATE, kLongestField),
            .userInformation = personal.itemText(IRC_IDC_PI_USER_INFORMATION, kLongestField),
            .username = personal.itemText(IRC_IDC_PI_USERNAME, kLongestField),
            .identd = identd.checked(IRC_IDC_ID_ENABLE),
            .identUserId = identd.itemText(IRC_IDC_ID_USERID, kLongestField),
            .identSystem = identd.itemText(IRC_IDC_ID_SYSTEM, kLongestField),
            .identPort = identd.itemText(IRC_IDC_ID_PORT, kLongestField)};
    }

    /// The group of the entry the server field names, for the page buttons that act on a group.
    static std::optional<std::string> groupOf(EngineState& state, const std::string& server) {
        // Goes by the text of the server field and not by the tree, so a name typed by hand counts
        // too; an unknown one gives no group.
        const ServerEntry* entry = state.servers.find(server);
        return entry ? std::optional<std::string>(entry->group) : std::nullopt;
    }

    // Each control is accepted only from the page it belongs to. True means that the command was
    // dealt with, even when there was nothing to change.
    bool pageCommand(Page which, int control) {
        switch (control) {
            case IRC_IDC_PI_SAVE:
                if (which != Page::Personal) {
                    return false;
                }
                // The captures with initialisers are evaluated while the lambda is being built,
                // which is before withState is entered, so the windows are read outside the lock.
                engine_.withState([&, identity = readIdentity(),
                                   server = itemText(IRC_IDC_SM_SERVER, kLongestField)](EngineState& state) {
                    storeIdentity(state, identity);
                    // The identity is stored in any case; the nickname also goes to the entry
                    // named by the server field, if there is one, which is then marked
                    // userDefined.
                    if (ServerEntry* entry = state.servers.find(server)) {
                        entry->nick = identity.nickname;
                        entry->userDefined = true;
                    }
                });
                return true;
            case IRC_IDC_PI_NICK_ALL:
            case IRC_IDC_PI_NICK_GROUP: {
                if (which != Page::Personal) {
                    return false;
                }
                const std::string nickname =
                    page(Page::Personal).itemText(IRC_IDC_PI_NICKNAME, kLongestField);
                const std::string server = itemText(IRC_IDC_SM_SERVER, kLongestField);
                const bool set = engine_.withState([&](EngineState& state) {
                    const auto group =
                        control == IRC_IDC_PI_NICK_GROUP ? groupOf(state, server) : std::nullopt;
                    // An empty group means all servers to setNickOn, so a group button without a
                    // known group must stop here or it would change every entry. It reports
                    // success, so no error box appears.
                    if (control == IRC_IDC_PI_NICK_GROUP && !group) {
                        return true;
                    }
                    return setNickOn(state.servers, nickname, group);
                });
                if (!set) {
                    tell(kNickUpdateError, "Nickname Update Error");
                }
                return true;
            }
            case IRC_IDC_PB_ALL:
            case IRC_IDC_PB_GROUP:
                if (which != Page::Perform) {
                    return false;
                }
                engine_.withState([&, perform = readPerform(),
                                   server = itemText(IRC_IDC_SM_SERVER, kLongestField)](EngineState& state) {
                    const auto group = control == IRC_IDC_PB_GROUP ? groupOf(state, server) : std::nullopt;
                    // The same guard as for the nickname buttons: without it an unknown server
                    // would turn the group button into one for all servers.
                    if (control == IRC_IDC_PB_ALL || group) {
                        setPerformOn(state.servers, perform, group);
                    }
                });
                return true;
            case IRC_IDC_ID_ENABLE:
                if (which != Page::Identd) {
                    return false;
                }
                // Takes effect with the click and does not wait for the connect button.
                engine_.withState([on = page(Page::Identd).checked(IRC_IDC_ID_ENABLE)](EngineState& state) {
                    setIdentd(state, on);
                });
                return true;
            default:
                return false;
        }
    }

    // The buttons.

    void connect() {
        // Everything is collected before the lock, so applyServerManager works on a fixed copy of
        // the window's contents.
        const ServerManagerForm form{.identity = readIdentity(),
                                     .perform = readPerform(),
                                     .server = itemText(IRC_IDC_SM_SERVER, kLongestField),
                                     .port = itemText(IRC_IDC_SM_PORT, kLongestField),
                                     .create = mode_ == ServerManagerMode::CreateAndConnect};
        const ServerManagerOutcome outcome =
            engine_.withState([&](EngineState& state) { return applyServerManager(state, form); });
        // A failed check leaves the window open with its contents for correction.
        if (outcome.check != ServerManagerCheck::Ok) {
            tell(checkText(outcome.check), kServerConnectionError);
            return;
        }
        // The profile status goes out only when a profile was connected and a host is present. The
        // record borrows the profile's characters from outcome, which lives until this function
        // returns.
        if (outcome.connectedProfile && environment().host != nullptr) {
            sdk::MediumStatusRecord status{
                .medium = "IRC",
                .profile = outcome.connectedProfile->c_str(),
                .status = "Online",
                .statusCode = 1,
                .lastConnect = static_cast<std::int32_t>(std::time(nullptr)),
                .icon = LoadIconA(environment().module, MAKEINTRESOURCEA(IRC_IDI_CONNECTED))};
            environment().host->request(sdk::Component::velloran,
                                        static_cast<std::int32_t>(sdk::VelloranCode::profileStatus),
                                        sdk::kHostInstance, &status);
        }
        // Last on purpose: closing can end this object, so no member may be used after it.
        close();
    }

    void openEditor(ServerEditor::Kind kind) {
        // One editor per manager: a second request raises the open one, even when it asks for the
        // other kind.
        if (editor_ != nullptr) {
            SetForegroundWindow(editor_->window());
            return;
        }
        ServerEntry* entry = nullptr;
        if (kind == ServerEditor::Kind::Edit) {
            const std::string server = itemText(IRC_IDC_SM_SERVER, kLongestField);
            entry = engine_.withState([&](EngineState& state) -> ServerEntry* {
                // The chosen entry has priority while the field still names its host. With two
                // entries for the same host, a search by name alone could open the wrong one.
                if (stillListed(state.servers, chosen_) && base::equalsFolded(chosen_->host, server)) {
                    return chosen_;
                }
                return state.servers.find(server);
            });
            if (entry == nullptr) {
                tell("Please choose a valid server!", "Error");
                return;
            }
        }
        auto* editor = new ServerEditor(environment(), engine_, *this, kind, entry);
        editor_ = editor;
        editor->onEnd = [this] { editor_ = nullptr; };
        // Without a window no end will be reported, so pointer and object are cleared up here. An
        // editor that has a window ends by itself and resets editor_ through the hook.
        if (!editor->open(window()) && editor->window() == nullptr) {
            editor_ = nullptr;
            delete editor;
        }
    }

    // Acts on the item selected in the tree, not on the server field.
    void deleteChosen() {
        const auto found = servers_.find(chosenItem_);
        if (found == servers_.end()) {
            return;
        }
        ServerEntry* entry = found->second;
        engine_.withState([&](EngineState& state) {
            // If the entry has already left the list, only the tree item remains to be removed.
            if (stillListed(state.servers, entry)) {
                state.servers.remove(*entry);
            }
        });
        // After the removal the pointer is only compared, never followed; dropping it here keeps
        // later steps from storing perform text to it.
        if (chosen_ == entry) {
            chosen_ = nullptr;
        }
        const HTREEITEM server = found->first;
        servers_.erase(found);
        // Cleared before the tree item goes, because the deletion may select a neighbouring
        // server, and choose() then fills this field with that server's host.
        setItemText(IRC_IDC_SM_SERVER, "");
        deleteServerItem(server);
    }

    bool onCommand(int control, int notification) override {
        switch (control) {
            case IRC_IDC_SM_CONNECT:
                connect();
                return true;
            case IRC_IDC_SM_ADD:
                openEditor(ServerEditor::Kind::Add);
                return true;
            case IRC_IDC_SM_EDIT:
                openEditor(ServerEditor::Kind::Edit);
                return true;
            case IRC_IDC_SM_DELETE:
                deleteChosen();
                return true;
            default:
                return ModelessDialog::onCommand(control, notification);
        }
    }

    Engine& engine_;
    ServerManagerMode mode_;
    // Has to outlive its use by the tree, which is why it is a member and is released in the
    // WM_DESTROY step.
    win32::ImageList images_;
    std::array<TabPage*, static_cast<std::size_t>(Page::Count)> pages_{};
    Page shown_ = Page::Personal;
    std::vector<GroupItems> groups_;
    /// Each server item and the entry it stands for.
    std::map<HTREEITEM, ServerEntry*> servers_;
    HTREEITEM chosenItem_ = nullptr;
    /// The entry of the server item chosen last; its perform text is what the page shows.
    ServerEntry* chosen_ = nullptr;
    ModelessDialog* editor_ = nullptr;
};

bool ServerEditor::onInit() {
    // Group names are copied under the lock, and the combo boxes are filled after it.
    const std::vector<std::string> groups =
        engine_.withState([](EngineState& state) { return serverGroups(state.servers); });
    for (const char* country : kCountryChoices) {
        SendDlgItemMessageA(window(), countryBox(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(country));
    }
    for (const std::string& group : groups) {
        SendDlgItemMessageA(window(), groupBox(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(group.c_str()));
    }
    // A new server starts with just a port; the other fields are left as the template has them.
    if (kind_ == Kind::Add) {
        setItemText(IRC_IDC_SE_PORT, "6667");
        return false;
    }
    const std::optional<ServerEditorForm> form = engine_.withState([&](EngineState& state) {
        // If the entry was removed in the meantime, the fields stay unfilled.
        return stillListed(state.servers, entry_) ? std::optional(editorForm(*entry_)) : std::nullopt;
    });
    if (form) {
        setItemText(IRC_IDC_SE_DESCRIPTION, form->description);
        setItemText(IRC_IDC_SE_HOST, form->host);
        setItemText(IRC_IDC_SE_PORT, form->port);
        setItemText(countryBox(), form->country);
        setItemText(groupBox(), form->group);
        setItemText(IRC_IDC_SE_PASSWORD, form->password);
    }
    return false;
}

bool ServerEditor::onCommand(int control, int notification) {
    // In the edit template OK has a number of its own, so IDOK is passed to the base class there.
    if (control != okButton()) {
        return ModelessDialog::onCommand(control, notification);
    }
    const ServerEditorForm form = readForm();
    std::optional<EntryView> changed;
    const ServerEditorCheck check = engine_.withState([&](EngineState& state) {
        const ServerEditorOutcome outcome =
            kind_ == Kind::Add ? addServerFromEditor(state, form) : editServerFromEditor(state, entry_, form);
        // The view is copied while the lock is held, since the entry may change or go as soon as
        // it is released.
        if (outcome.entry != nullptr) {
            changed = viewOf(*outcome.entry);
        }
        return outcome.check;
    });
    // Shown outside the lock, as showEntry selects a tree item and choose() may then take the lock
    // itself. This depends on a returned entry and not on the check.
    if (changed) {
        manager_.showEntry(*changed);
    }
    switch (check) {
        // A missing name or group keeps the editor open for correction. An existing server is
        // reported too, but then the editor closes like after success.
        case ServerEditorCheck::NoName:
        case ServerEditorCheck::NoGroup:
            tell(checkText(check), "Error");
            return true;
        case ServerEditorCheck::Exists:
            tell(checkText(check), "Error");
            break;
        case ServerEditorCheck::Ok:
        case ServerEditorCheck::Gone:
            break;
    }
    close();
    return true;
}

}  // namespace

// Each call makes a new manager. It is listed before its window is created, and the hook removes
// it when it ends. On failure null is returned, and the object is deleted here only if it never
// got a window.
HWND ServerManagers::open(HWND parent, ServerManagerMode mode) {
    auto* manager = new ServerManagerDialog(environment_, engine_, mode);
    open_.push_back(manager);
    manager->onEnd = [this, manager] { std::erase(open_, manager); };
    if (!manager->open(parent)) {
        if (manager->window() == nullptr) {
            std::erase(open_, manager);
            delete manager;
        }
        return nullptr;
    }
    return manager->window();
}

std::vector<HWND> ServerManagers::windows() const {
    std::vector<HWND> windows;
    for (const ModelessDialog* manager : open_) {
        windows.push_back(manager->window());
    }
    return windows;
}

void ServerManagers::closeAll() {
    // Works on the copy from windows(), because each DestroyWindow makes a manager erase itself
    // from open_, which would upset a loop over that vector.
    for (HWND window : windows()) {
        DestroyWindow(window);  // each manager owns itself and leaves the list as it goes
    }
}

}  // namespace irc::dialogs
