// The toolkit's side of the menu protocol, driven against the plug-ins' own rule for who frees
// which datum (sdk/menu_events.h): every cookie made for a menu is freed exactly once.
#include "host/toolkit/menu_session.h"

#include "sdk/menu_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sdk::MenuKind;
using sdk::MenuNode;

/// Counts the cookies alive, so that a leak or a double free shows as a wrong count.
struct Cookie {
    static inline int alive = 0;
    explicit Cookie(int command) : command(command) { ++alive; }
    ~Cookie() { --alive; }
    int command;
};

/// A plug-in's menu owner: the root opens three items, a submenu of one item, a separator and a
/// nested root that opens one item more.
class Owner : public sdk::MenuOwner<Cookie> {
public:
    MenuNode* openMenu(MenuNode&, Cookie& cookie) override {
        MenuNode* chain = nullptr;
        if (cookie.command == kNestedRoot) {
            add(&chain, MenuKind::item, "Nested item", 30);
            return chain;
        }
        add(&chain, MenuKind::item, "First", 1);
        add(&chain, MenuKind::item, "Second", 2);
        MenuNode* children = nullptr;
        add(&children, MenuKind::item, "Inner", 3);
        sdk::menuAddSubmenu(&chain, "More", children);
        sdk::menuAddItem(&chain, MenuKind::separator, nullptr, nullptr, nullptr, true, nullptr, nullptr);
        add(&chain, MenuKind::root, "Nested", kNestedRoot);
        return chain;
    }
    void selectItem(MenuNode&, Cookie& cookie) override { chosen.push_back(cookie.command); }

    static constexpr int kNestedRoot = 20;
    std::vector<int> chosen;

private:
    static void add(MenuNode** chain, MenuKind kind, const char* text, int command) {
        sdk::menuAddItem(chain, kind, nullptr, text, nullptr, true, new Cookie(command), callback);
    }

public:
    static std::intptr_t SDK_CALL callback(std::intptr_t, std::intptr_t, const char* event, MenuNode* node,
                                           void* data) {
        return sdk::handleMenuEvent<Cookie>(current, event, node, data);
    }
    static inline Owner* current = nullptr;
};

std::vector<std::string> texts(const std::vector<MenuNode*>& nodes) {
    std::vector<std::string> out;
    for (const MenuNode* node : nodes) {
        out.emplace_back(node->text != nullptr ? node->text : "-");
    }
    return out;
}

TEST(MenuSession, OpensRootsInPlaceAndFreesEveryCookieOnceOverManyRounds) {
    Owner owner;
    Owner::current = &owner;
    // The root as a plug-in hands it over: the toolkit keeps a depth-1 copy, whose end frees the
    // root's cookie.
    MenuNode* root = nullptr;
    sdk::menuAddItem(&root, MenuKind::root, nullptr, "Window", nullptr, true, new Cookie(0), Owner::callback);
    MenuNode* kept = sdk::menuCopy(root);
    sdk::menuFree(root);
    ASSERT_EQ(Cookie::alive, 1);

    for (int round = 0; round < 1000; ++round) {
        host::MenuSession session;
        const std::vector<MenuNode*> shown = session.entries(kept);
        ASSERT_EQ(texts(shown), (std::vector<std::string>{"First", "Second", "More", "-", "Nested item"}));
        EXPECT_GT(Cookie::alive, 1);
        if (round % 2 == 0) {
            const std::uint32_t second = session.commandOf(shown[1]);
            const std::uint32_t inner = session.commandOf(shown[2]->children);
            EXPECT_EQ(session.commandOf(shown[1]), second);
            session.select(round % 4 == 0 ? second : inner);
            session.select(0);  // dismissed: nothing
        }
        session.finish();
        ASSERT_EQ(Cookie::alive, 1) << "round " << round;
    }
    EXPECT_EQ(owner.chosen.size(), 500u);
    EXPECT_EQ(owner.chosen[0], 2);
    EXPECT_EQ(owner.chosen[1], 3);

    sdk::menuFree(kept);
    EXPECT_EQ(Cookie::alive, 0);
    Owner::current = nullptr;
}

std::vector<std::string>* eventLog = nullptr;

std::intptr_t SDK_CALL loggingCallback(std::intptr_t, std::intptr_t, const char* event, MenuNode* node,
                                       void*) {
    eventLog->push_back(std::string(event) + " " + (node->text != nullptr ? node->text : "chain"));
    if (std::string(event) == sdk::kMenuOpen) {
        MenuNode* chain = nullptr;
        sdk::menuAddItem(&chain, MenuKind::item, nullptr, "item", nullptr, true, eventLog, nullptr);
        return reinterpret_cast<std::intptr_t>(chain);
    }
    if (std::string(event) == sdk::kMenuOpenFinish) {
        sdk::menuFree(node);
    }
    return 0;
}

TEST(MenuSession, EndsEachOpenedChainOnceEvenWithoutAnExplicitFinish) {
    std::vector<std::string> events;
    eventLog = &events;
    MenuNode* root = nullptr;
    sdk::menuAddItem(&root, MenuKind::root, nullptr, "root", nullptr, true, eventLog, loggingCallback);
    {
        host::MenuSession session;
        EXPECT_EQ(session.entries(root).size(), 1u);
    }
    // The item has no callback of its own: only its root hears the end of the chain.
    EXPECT_EQ(events, (std::vector<std::string>{"menu-open root", "menu-open-finish item"}));
    sdk::menuFree(root);
}

}  // namespace
