#include "talk/core/window/menu_holder.h"

#include <array>
#include <unordered_map>
#include <utility>

#include "win32/unique_handle.h"

namespace talk::window {
namespace {

constexpr std::array<std::pair<const char*, MenuRoot>, 3> kMenuBar = {{
    {"&File", MenuRoot::file},
    {"&Edit", MenuRoot::edit},
    {"&Help", MenuRoot::help},
}};

/// The holders whose window still takes menu events, by the window their cookies name.
std::unordered_map<const void*, MenuHolder*>& openHolders() {
    static std::unordered_map<const void*, MenuHolder*> holders;
    return holders;
}

/// The edit box's own commands, which its menu hands back to it.
bool isControlCommand(int command) {
    return (command >= richtext::kCommandLinkOpen && command <= richtext::kCommandLinkOpenNew) ||
           (command >= richtext::kCommandBold && command <= richtext::kCommandLarger) ||
           command == richtext::kCommandSaveImage;
}

/// A member's menu as the nick list keeps it: a copy of the medium's chain, freed with it.
NickMenu copyNickMenu(const sdk::MenuNode* root) {
    if (root == nullptr) {
        return {};
    }
    return NickMenu(sdk::menuCopy(root), [](const void* chain) {
        sdk::menuFree(static_cast<sdk::MenuNode*>(const_cast<void*>(chain)));
    });
}

/// A popup with the control's items; submenus become popups of their own, which the parent owns.
/// The popup for a control's menu; each submenu is owned by the popup it is appended to.
win32::Menu popupOf(const richtext::ContextMenu& items) {
    win32::Menu popup(::CreatePopupMenu());
    for (const richtext::ContextMenuItem& item : items) {
        const UINT grayed = item.enabled ? 0 : MF_GRAYED;
        switch (item.kind) {
            case richtext::MenuItemKind::Separator:
                ::AppendMenuA(popup.get(), MF_SEPARATOR, 0, nullptr);
                break;
            case richtext::MenuItemKind::Command:
                ::AppendMenuA(popup.get(), MF_STRING | grayed, static_cast<UINT_PTR>(item.command),
                              item.text.c_str());
                break;
            case richtext::MenuItemKind::Submenu:
                ::AppendMenuA(popup.get(), MF_POPUP | grayed,
                              reinterpret_cast<UINT_PTR>(popupOf(item.children).release()),
                              item.text.c_str());
                break;
        }
    }
    return popup;
}

}  // namespace

MenuHolder::MenuHolder(WindowHost& host, SkinWindow& skin, WindowType type, const void* owner,
                       WindowSide window)
    : host_(host), skin_(skin), type_(type), owner_(owner), window_(std::move(window)) {
    openHolders()[owner_] = this;
}

MenuHolder::~MenuHolder() {
    close();
}

void MenuHolder::stopReporting() {
    if (std::exchange(open_, false)) {
        openHolders().erase(owner_);
    }
}

void MenuHolder::close() {
    stopReporting();
    if (contextRoot_ != nullptr) {
        delete static_cast<sdk::MenuCookie*>(contextRoot_->data);
        contextRoot_->data = nullptr;
        sdk::menuFree(contextRoot_);
        contextRoot_ = nullptr;
    }
    if (mediumMenu_ != nullptr) {
        sdk::menuFreeWithItemData<sdk::MenuCookie>(std::exchange(mediumMenu_, nullptr));
    }
}

std::intptr_t SDK_CALL MenuHolder::menuCallback(std::intptr_t, std::intptr_t, const char* event,
                                                sdk::MenuNode* node, void* data) {
    auto* cookie = static_cast<sdk::MenuCookie*>(data);
    MenuHolder* owner = nullptr;
    if (cookie != nullptr && cookie->context != nullptr) {
        const auto found = openHolders().find(cookie->context);
        owner = found != openHolders().end() ? found->second : nullptr;
    }
    return sdk::handleMenuEvent<sdk::MenuCookie>(owner, event, node, data);
}

void MenuHolder::registerMenuBar() {
    for (const auto& [label, root] : kMenuBar) {
        sdk::MenuNode* node = sdk::menuNodeNew();
        node->kind = sdk::MenuKind::root;
        node->callback = menuCallback;
        auto* cookie = sdk::newMenuCookie(const_cast<void*>(owner_), static_cast<std::int32_t>(root));
        node->data = cookie;
        sdk::MenuBarEntry entry{label, node, -1, {}};
        if (skin_.send("menu", "addMenuItem", &entry) < 0) {
            delete cookie;
        }
        node->data = nullptr;
        sdk::menuFree(node);
    }
    contextRoot_ = sdk::menuNodeNew();
    contextRoot_->kind = sdk::MenuKind::root;
    contextRoot_->callback = menuCallback;
    contextRoot_->data =
        sdk::newMenuCookie(const_cast<void*>(owner_), static_cast<std::int32_t>(MenuRoot::context));
}

sdk::MenuNode* MenuHolder::buildContextMenu() {
    if (!hasContextMenu(type_)) {
        return nullptr;
    }
    sdk::MenuNode* chain = nullptr;
    if (mediumMenu_ != nullptr) {
        sdk::menuAppendCopy(&chain, mediumMenu_, true);
    }
    sdk::MenuNode* text = buildTextMenu(window_.options(), target());
    if (chain != nullptr) {
        sdk::menuAddItem(&chain, sdk::MenuKind::separator, nullptr, nullptr, nullptr, true, nullptr, nullptr);
    }
    sdk::menuAppendNode(&chain, text);
    if (type_ == WindowType::Query || type_ == WindowType::Channel) {
        if (const MenuHolder* console = window_.console()) {
            sdk::menuAddSubmenu(
                &chain, "Console",
                console->mediumMenu_ != nullptr ? sdk::menuCopy(console->mediumMenu_) : nullptr);
        }
    }
    return chain;
}

sdk::MenuNode* MenuHolder::openMenu(sdk::MenuNode&, sdk::MenuCookie& cookie) {
    switch (static_cast<MenuRoot>(cookie.command)) {
        case MenuRoot::context:
            return buildContextMenu();
        case MenuRoot::file:
            return buildFileMenu(window_.options(), target());
        case MenuRoot::edit: {
            richtext::EditControl* edit = window_.edit();
            if (edit == nullptr) {
                return nullptr;
            }
            const richtext::EditText& text = edit->text();
            const richtext::ClipboardOffer offer{richtext::EditControl::canPasteText(),
                                                 richtext::EditControl::canPasteHtml()};
            return buildEditMenu(richtext::editMenu(text.capabilities(), text.hasSelection(), offer),
                                 target());
        }
        case MenuRoot::help:
            return buildHelpMenu(target());
    }
    return nullptr;
}

void MenuHolder::selectItem(sdk::MenuNode&, sdk::MenuCookie& cookie) {
    if (isControlCommand(cookie.command)) {
        if (richtext::EditControl* edit = window_.edit()) {
            edit->onMenuCommand(cookie.command);
        }
        return;
    }
    window_.command(cookie.command);
}

void MenuHolder::showContextMenu(const richtext::ContextMenu& menu, int screenX, int screenY) {
    // The control's own menus (a link's, the edit box's) go back to the control under the point.
    const win32::Menu popup = popupOf(menu);
    const HWND under = ::WindowFromPoint(POINT{screenX, screenY});
    const int command = ::TrackPopupMenu(popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screenX,
                                         screenY, 0, window_.native(), nullptr);
    if (command == 0) {
        return;
    }
    for (richtext::RichControl* control :
         std::array<richtext::RichControl*, 2>{window_.edit(), window_.display()}) {
        if (control != nullptr && control->hwnd() == under) {
            control->onMenuCommand(command);
            return;
        }
    }
    window_.command(command);
}

bool MenuHolder::applyMediumMenu(const sdk::MenuAttachRequest& request) {
    switch (mediumMenuPlace(type_, request.kind)) {
        case MediumMenuPlace::none:
            return false;
        case MediumMenuPlace::actionsEntry: {
            // A chat window used again for the same nick keeps the entry it shows: the bar has no
            // way to take an entry back, and the nick's actions are the same.
            if (request.root == nullptr || actionsMenuShown_) {
                return false;
            }
            // The toolkit copies the entry during the call; refused, it is the caller's to give back.
            sdk::MenuBarEntry entry{request.label, request.root, 2, {}};
            actionsMenuShown_ = skin_.send("menu", "addMenuItem", &entry) >= 0;
            return actionsMenuShown_;
        }
        case MediumMenuPlace::memberList: {
            NickList* nickList = window_.nickList();
            if (nickList == nullptr || request.name == nullptr || !nickList->contains(request.name)) {
                return false;
            }
            return nickList->setMenu(request.name, copyNickMenu(request.root));
        }
        case MediumMenuPlace::contextMenu:
            break;
    }
    if (mediumMenu_ != nullptr) {
        sdk::menuFreeWithItemData<sdk::MenuCookie>(std::exchange(mediumMenu_, nullptr));
    }
    mediumMenu_ = sdk::menuCopy(request.root);
    sdk::MenuNode* close = buildCloseMenu(type_, target());
    if (mediumMenu_ != nullptr) {
        sdk::menuAddItem(&mediumMenu_, sdk::MenuKind::separator, nullptr, nullptr, nullptr, true, nullptr,
                         nullptr);
    }
    sdk::menuAppendNode(&mediumMenu_, close);
    if (const int barItem = window_.barItem(); barItem != -1) {
        host_.bar().setMenu(barItem, mediumMenu_);
    }
    return true;
}

}  // namespace talk::window
