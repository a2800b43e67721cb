#include "sdk/menu_events.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

/// Item data that counts how often each datum is freed.
struct Tracked {
    explicit Tracked(std::string name) : name(std::move(name)) {}
    ~Tracked() { ++freed[name]; }
    std::string name;
    static std::map<std::string, int> freed;
};
std::map<std::string, int> Tracked::freed;

std::intptr_t SDK_CALL onMenu(std::intptr_t, std::intptr_t, const char*, sdk::MenuNode*, void*);

/// A menu owner as a plug-in builds one: each item carries its own datum.
class Owner : public sdk::MenuOwner<Tracked> {
public:
    sdk::MenuNode* openMenu(sdk::MenuNode&, Tracked& root) override {
        sdk::MenuNode* children = nullptr;
        sdk::menuAddItem(&children, sdk::MenuKind::item, "irc-ping", "Ping", nullptr, true,
                         new Tracked(root.name + "/ping"), onMenu);
        sdk::MenuNode* chain = nullptr;
        sdk::menuAddItem(&chain, sdk::MenuKind::item, "irc-whois", "Whois", nullptr, true,
                         new Tracked(root.name + "/whois"), onMenu);
        sdk::menuAddItem(&chain, sdk::MenuKind::separator, nullptr, nullptr, nullptr, true, nullptr, nullptr);
        sdk::menuAddSubmenu(&chain, "CTCP", children);
        return chain;
    }
    void selectItem(sdk::MenuNode&, Tracked& item) override { selected.push_back(item.name); }

    std::vector<std::string> selected;
};

Owner* gOwner = nullptr;

std::intptr_t SDK_CALL onMenu(std::intptr_t, std::intptr_t, const char* event, sdk::MenuNode* node,
                              void* data) {
    return sdk::handleMenuEvent<Tracked>(gOwner, event, node, data);
}

/// Another module's side of a menu, as the host's toolkit and `talk` treat roots and chains: a root
/// handed over is kept as a copy; an opened chain is copied for showing and given back when done.
class MenuEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tracked::freed.clear();
        gOwner = &owner;
    }
    void TearDown() override { gOwner = nullptr; }

    /// The sender builds a root, the receiver keeps a copy, the sender frees its own node.
    sdk::MenuNode* handOverRoot(const std::string& name) {
        sdk::MenuNode* root = nullptr;
        sdk::menuAddItem(&root, sdk::MenuKind::root, nullptr, nullptr, nullptr, true, new Tracked(name),
                         onMenu);
        sdk::MenuNode* kept = sdk::menuCopy(root);
        sdk::menuFree(root);
        return kept;
    }

    /// Opens a kept root, shows a copy of the chain, chooses the first item, then lets go.
    void openChooseAndClose(sdk::MenuNode* root, bool finishBeforeDestroying) {
        auto* chain = reinterpret_cast<sdk::MenuNode*>(root->callback(-1, 0, "menu-open", root, root->data));
        ASSERT_NE(chain, nullptr);
        sdk::MenuNode* shown = sdk::menuCopy(chain);
        shown->callback(-1, 0, "menu-select", shown, shown->data);
        if (finishBeforeDestroying) {
            root->callback(-1, 0, "menu-open-finish", chain, root->data);
            sdk::menuFree(shown);  // reports "menu-destroy" for entries whose data is gone: not read
        } else {
            sdk::menuFree(shown);
            root->callback(-1, 0, "menu-open-finish", chain, root->data);
        }
    }

    Owner owner;
};

TEST_F(MenuEventsTest, EveryDatumIsFreedExactlyOnce) {
    for (const bool finishFirst : {false, true}) {
        Tracked::freed.clear();
        sdk::MenuNode* kept = handOverRoot("console");
        EXPECT_TRUE(Tracked::freed.empty()) << "the sender's root releases nothing";
        openChooseAndClose(kept, finishFirst);
        openChooseAndClose(kept, finishFirst);
        EXPECT_EQ(Tracked::freed, (std::map<std::string, int>{{"console/ping", 2}, {"console/whois", 2}}));
        sdk::menuFree(kept);
        EXPECT_EQ(Tracked::freed["console"], 1);
    }
    EXPECT_EQ(owner.selected, (std::vector<std::string>(4, "console/whois")));
}

TEST_F(MenuEventsTest, AChainFreedWithoutBeingShownTakesItsItemsData) {
    sdk::MenuNode* kept = handOverRoot("query");
    auto* chain = reinterpret_cast<sdk::MenuNode*>(kept->callback(-1, 0, "MENU-OPEN", kept, kept->data));
    kept->callback(-1, 0, "Menu-Open-Finish", chain, kept->data);
    EXPECT_EQ(Tracked::freed, (std::map<std::string, int>{{"query/ping", 1}, {"query/whois", 1}}));
    sdk::menuFree(kept);
    EXPECT_EQ(Tracked::freed["query"], 1);
}

TEST_F(MenuEventsTest, ARootOutlivingItsOwnerStillFreesItsData) {
    sdk::MenuNode* kept = handOverRoot("channel");
    gOwner = nullptr;
    EXPECT_EQ(kept->callback(-1, 0, "menu-open", kept, kept->data), 0);
    sdk::menuFree(kept);
    EXPECT_EQ(Tracked::freed, (std::map<std::string, int>{{"channel", 1}}));
}

TEST_F(MenuEventsTest, CopiesInsideABuiltChainKeepTheirData) {
    // A context menu: the window's copy of the medium's root, then an own item.
    sdk::MenuNode* kept = handOverRoot("medium");
    sdk::MenuNode* chain = nullptr;
    sdk::menuAppendCopy(&chain, kept, true);
    sdk::menuAddItem(&chain, sdk::MenuKind::item, "history", "Show Log...", nullptr, true, new Tracked("own"),
                     onMenu);
    sdk::menuFreeWithItemData<Tracked>(chain);
    EXPECT_EQ(Tracked::freed, (std::map<std::string, int>{{"own", 1}}));
    sdk::menuFree(kept);
    EXPECT_EQ(Tracked::freed["medium"], 1);
}

TEST(MenuEventNames, CompareWithoutCase) {
    EXPECT_EQ(sdk::menuEventNamed("menu-select"), sdk::MenuEvent::select);
    EXPECT_EQ(sdk::menuEventNamed("MENU-DESTROY"), sdk::MenuEvent::destroy);
    EXPECT_EQ(sdk::menuEventNamed("menu-close"), sdk::MenuEvent::other);
    EXPECT_EQ(sdk::menuEventNamed(nullptr), sdk::MenuEvent::other);
}

std::intptr_t SDK_CALL onCookieMenu(std::intptr_t, std::intptr_t, const char* event, sdk::MenuNode* node,
                                    void* data) {
    return sdk::handleMenuEvent<sdk::MenuCookie>(nullptr, event, node, data);
}

TEST(MenuCookies, CarryTheirContextAndCommand) {
    int window = 0;
    sdk::MenuCookie* cookie = sdk::newMenuCookie(&window, 40011);
    EXPECT_EQ(cookie->context, &window);
    EXPECT_EQ(cookie->command, 40011);
    sdk::MenuNode* root = nullptr;
    sdk::menuAddItemAtDepth(&root, sdk::MenuKind::root, nullptr, "&File", nullptr, true, cookie, onCookieMenu,
                            true);
    sdk::menuFree(root);  // depth 1: the root's cookie goes with it; LeakSanitizer checks
}

}  // namespace
