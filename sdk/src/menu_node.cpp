#include "sdk/menu_node.h"

#include <cstring>

#include "base/ascii.h"
#include "sdk/menu_events.h"

namespace sdk {
namespace {

char* copyText(const char* text) {
    if (text == nullptr) {
        return nullptr;
    }
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

MenuNode* lastNode(MenuNode* chain) {
    while (chain->next != nullptr) {
        chain = chain->next;
    }
    return chain;
}

}  // namespace

MenuNode* menuNodeNew() {
    auto* node = new MenuNode{};
    node->id = -1;
    return node;
}

void menuAppendNode(MenuNode** head, MenuNode* node) {
    if (node == nullptr) {
        return;
    }
    if (*head == nullptr) {
        *head = node;
    } else {
        lastNode(*head)->next = node;
    }
}

MenuNode* menuAddItemAtDepth(MenuNode** head, MenuKind kind, const char* icon, const char* text,
                             const char* secondText, bool enabled, void* data, MenuCallback callback,
                             bool releasesData) {
    MenuNode* node = menuNodeNew();
    node->kind = kind;
    node->icon = copyText(icon);
    node->text = copyText(text);
    node->secondText = copyText(secondText);
    node->disabled = enabled ? 0 : 1;
    node->depth = releasesData ? 1 : 0;
    node->data = data;
    node->callback = callback;
    menuAppendNode(head, node);
    return node;
}

MenuNode* menuAddItem(MenuNode** head, MenuKind kind, const char* icon, const char* text,
                      const char* secondText, bool enabled, void* data, MenuCallback callback) {
    return menuAddItemAtDepth(head, kind, icon, text, secondText, enabled, data, callback, false);
}

MenuNode* menuAddSubmenu(MenuNode** head, const char* text, MenuNode* children) {
    MenuNode* node = menuNodeNew();
    node->kind = MenuKind::submenu;
    node->text = copyText(text);
    node->children = children;
    menuAppendNode(head, node);
    return node;
}

MenuNode* menuCopy(const MenuNode* chain) {
    MenuNode* head = nullptr;
    MenuNode** link = &head;
    for (const MenuNode* source = chain; source != nullptr; source = source->next) {
        auto* copy = new MenuNode(*source);
        copy->icon = copyText(source->icon);
        copy->text = copyText(source->text);
        copy->secondText = copyText(source->secondText);
        copy->depth = source->depth + 1;
        copy->children = menuCopy(source->children);
        copy->next = nullptr;
        *link = copy;
        link = &copy->next;
    }
    return head;
}

void menuAppendCopy(MenuNode** head, const MenuNode* source, bool separator) {
    if (source == nullptr) {
        return;
    }
    if (separator && *head != nullptr) {
        menuAddItem(head, MenuKind::separator, nullptr, nullptr, nullptr, true, nullptr, nullptr);
    }
    menuAppendNode(head, menuCopy(source));
}

void menuShiftDepth(MenuNode* chain, std::int32_t amount) {
    for (MenuNode* node = chain; node != nullptr; node = node->next) {
        node->depth += amount;
        menuShiftDepth(node->children, amount);
    }
}

void menuFree(MenuNode* chain) {
    while (chain != nullptr) {
        MenuNode* const next = chain->next;
        menuFree(chain->children);
        chain->children = nullptr;
        if (chain->depth == 1 && chain->callback != nullptr) {
            chain->callback(-1, 0, kMenuDestroy, chain, chain->data);
        }
        delete[] chain->icon;
        delete[] chain->text;
        delete[] chain->secondText;
        delete chain;
        chain = next;
    }
}

std::size_t menuLength(const MenuNode* chain) {
    std::size_t length = 0;
    for (; chain != nullptr; chain = chain->next) {
        ++length;
    }
    return length;
}

MenuEvent menuEventNamed(const char* name) {
    if (name == nullptr) {
        return MenuEvent::other;
    }
    struct Named {
        const char* name;
        MenuEvent event;
    };
    constexpr Named kEvents[] = {
        {kMenuOpen, MenuEvent::open},
        {kMenuOpenFinish, MenuEvent::openFinish},
        {kMenuSelect, MenuEvent::select},
        {kMenuDestroy, MenuEvent::destroy},
    };
    for (const Named& named : kEvents) {
        if (base::equalsFolded(name, named.name)) {
            return named.event;
        }
    }
    return MenuEvent::other;
}

MenuCookie* newMenuCookie(void* context, std::int32_t command) {
    return new MenuCookie{context, command};
}

}  // namespace sdk
