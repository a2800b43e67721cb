/*
 * Checks the window menus and the decisions behind them. The builders turn a small state struct
 * into a linked chain of toolkit nodes; the tests read labels, check marks and commands back from
 * it and leave the release to Chain. The choice functions are tested without a menu: given the
 * present and the wanted setting, they tell what to store and what to do. The last tests cover the
 * list of open windows and the place where a medium's own menu entries appear.
 */
#include "talk/core/window/window_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "talk/core/window/task_menu.h"
#include "talk/core/window/window_choices.h"

namespace talk::window {
namespace {

// Its address alone matters: it serves as the context that a menu entry must carry back.
int gWindow;

// Fills the place of the callback; the tests read the chains and choose no entry.
std::intptr_t SDK_CALL noCallback(std::intptr_t, std::intptr_t, const char*, sdk::MenuNode*, void*) {
    return 0;
}

const MenuTarget kTarget{&gWindow, noCallback};

/// Frees a chain the way the toolkit's "menu-open-finish" does; the sanitizer finds any cookie
/// left behind.
struct Chain {
    // Owned by this object. A copy of a Chain would release the same nodes twice, so the tests
    // hand only the head around.
    sdk::MenuNode* head;
    ~Chain() { sdk::handleMenuEvent<sdk::MenuCookie>(nullptr, sdk::kMenuOpenFinish, head, nullptr); }
};

std::vector<std::string> labels(const sdk::MenuNode* chain) {
    std::vector<std::string> out;
    for (const sdk::MenuNode* node = chain; node != nullptr; node = node->next) {
        // The kind is tested first, so the text of a separator is never read.
        out.push_back(node->kind == sdk::MenuKind::separator ? "-" : node->text);
    }
    return out;
}

// Finds an entry among the siblings by its exact label, without going into submenus. Null means it
// isn't there, which some tests expect.
const sdk::MenuNode* child(const sdk::MenuNode* chain, const std::string& label) {
    for (const sdk::MenuNode* node = chain; node != nullptr; node = node->next) {
        if (node->text != nullptr && label == node->text) {
            return node;
        }
    }
    return nullptr;
}

// Gives the label of the first entry marked with the "check" icon, or "" if there is none. The
// submenu must exist, as it is read without a test.
std::string checked(const sdk::MenuNode* submenu) {
    for (const sdk::MenuNode* node = submenu->children; node != nullptr; node = node->next) {
        if (node->icon != nullptr && std::string(node->icon) == "check") {
            return node->text;
        }
    }
    return "";
}

TEST(WindowMenus, FileMenusFollowTheKindOfWindow) {
    OptionsState console{.type = WindowType::Console};
    const Chain consoleMenu{buildFileMenu(console, kTarget)};
    // Only the console, of the three windows tried here, offers the log and the entries about the
    // account.
    EXPECT_EQ(labels(consoleMenu.head),
              (std::vector<std::string>{"Clear", "Save As...", "-", "Show Log...", "-", "Options", "-",
                                        "Account Preferences", "Remove Connection"}));
    const Chain mass{buildFileMenu({.type = WindowType::MultipleRecipients}, kTarget)};
    EXPECT_EQ(labels(mass.head),
              (std::vector<std::string>{"Clear", "Save As...", "-", "Options", "-", "&Close"}));
    // An encrypted chat keeps no log to show.
    const Chain secure{buildFileMenu({.type = WindowType::EncryptedDccChat}, kTarget)};
    EXPECT_EQ(labels(secure.head), labels(mass.head));
    const Chain help{buildHelpMenu(kTarget)};
    EXPECT_EQ(labels(help.head), (std::vector<std::string>{"Help...", "-", "About..."}));
    // Each command hangs on its node as a cookie that names the window and the command to run.
    const auto* cookie = static_cast<const sdk::MenuCookie*>(help.head->data);
    EXPECT_EQ(cookie->context, &gWindow);
    EXPECT_EQ(cookie->command, kHelp);
}

TEST(WindowMenus, OptionsShowTheChoicesWithCheckMarks) {
    // On this scale 0 is on and 1 is off, while logging at 3 shows as "Default". Flashing is left
    // out here and must show as "Default" too.
    const OptionsState channel{.type = WindowType::Channel,
                               .alwaysOnTop = 0,
                               .logging = 3,
                               .timeStamp = 1,
                               .soundsOff = true,
                               .ownFont = true};
    const Chain options{buildOptionsMenu(channel, kTarget)};
    EXPECT_EQ(child(options.head, "Close after send"), nullptr);
    EXPECT_EQ(checked(child(options.head, "Always On Top")), "On");
    EXPECT_EQ(checked(child(options.head, "Logging")), "Default");
    EXPECT_EQ(checked(child(options.head, "TimeStamp")), "Off");
    EXPECT_EQ(checked(child(options.head, "Flashing")), "Default");
    EXPECT_EQ(checked(child(options.head, "Sounds")), "Off");
    EXPECT_EQ(checked(child(options.head, "Fonts")), "Choose...");
    EXPECT_EQ(checked(child(options.head, "Background")), "None");
    EXPECT_EQ(labels(child(options.head, "Background")->children),
              (std::vector<std::string>{"Bitmap...", "Transparent", "None"}));
    const Chain seeThrough{buildOptionsMenu({.transparent = true}, kTarget)};
    EXPECT_EQ(checked(child(seeThrough.head, "Background")), "Transparent");
    // With both set, the picture wins over transparency and just one of them is reported.
    const Chain picture{buildOptionsMenu({.backgroundPicture = true, .transparent = true}, kTarget)};
    EXPECT_EQ(checked(child(picture.head, "Background")), "Bitmap...");
    const Chain query{buildOptionsMenu({.type = WindowType::Query}, kTarget)};
    EXPECT_NE(child(query.head, "Close after send"), nullptr);
    const Chain mass{buildOptionsMenu({.type = WindowType::MultipleRecipients}, kTarget)};
    EXPECT_EQ(child(mass.head, "Logging"), nullptr);
    const Chain secure{buildOptionsMenu({.type = WindowType::EncryptedDccChat}, kTarget)};
    EXPECT_EQ(child(secure.head, "Logging"), nullptr);
    const Chain plain{buildOptionsMenu({.type = WindowType::DccChat}, kTarget)};
    EXPECT_NE(child(plain.head, "Logging"), nullptr);
    // The second entry of the submenu is the one that turns the chimes off.
    EXPECT_EQ(
        static_cast<const sdk::MenuCookie*>(child(query.head, "SmileChimes")->children->next->data)->command,
        kSmileChimesOff);
}

TEST(WindowMenus, TheEditMenuIsTheEditBoxsWithItsStates) {
    // The entries come from the edit box with its own command numbers. These must reach the menu
    // unchanged, or a chosen entry would run something else.
    richtext::ContextMenu menu{
        {.command = richtext::kCommandCut, .name = "edit-cut", .text = "Cut", .enabled = false},
        {.kind = richtext::MenuItemKind::Separator},
        {.command = richtext::kCommandPaste, .name = "edit-paste", .text = "Paste"}};
    const Chain edit{buildEditMenu(menu, kTarget)};
    EXPECT_EQ(labels(edit.head), (std::vector<std::string>{"Cut", "-", "Paste"}));
    // The state is turned round on the way: enabled = false becomes disabled = 1.
    EXPECT_EQ(edit.head->disabled, 1);
    EXPECT_EQ(static_cast<const sdk::MenuCookie*>(edit.head->next->next->data)->command,
              richtext::kCommandPaste);
}

TEST(WindowChoices, TimeStampsRedrawOnlyWhenWhatIsShownChanges) {
    // Choosing what is already set gives no result at all, so there is nothing to store or redraw.
    EXPECT_FALSE(chooseTimeStamp(2, 2, true));
    EXPECT_FALSE(chooseTimeStamp(2, 0, true)->redraw);  // stamps on by default already
    // Stamps were showing by default and are now off, so the lines change.
    EXPECT_TRUE(chooseTimeStamp(2, 1, true)->redraw);
    // Off before and off by default: the choice is stored, but the lines look the same.
    EXPECT_FALSE(chooseTimeStamp(1, 2, false)->redraw);
    EXPECT_TRUE(chooseTimeStamp(0, 1, false)->redraw);
    EXPECT_EQ(chooseTimeStamp(0, 1, false)->choice, 1);
}

TEST(WindowChoices, LoggingStartsAndClosesTheLogAsTheChoiceMoves) {
    const auto on = chooseLogging(kDefaultLogging, LoggingChoice::on);
    EXPECT_EQ(on->choice, 0);
    EXPECT_FALSE(on->start);  // already logging
    EXPECT_FALSE(chooseLogging(0, LoggingChoice::on));
    // Going back to the default sets both flags, start and closeIfOff, since the window's choice
    // alone doesn't say whether the default is to log.
    const auto back = chooseLogging(0, LoggingChoice::byDefault);
    EXPECT_EQ(back->choice, 2);
    EXPECT_TRUE(back->start);
    EXPECT_TRUE(back->closeIfOff);
    EXPECT_FALSE(chooseLogging(kDefaultLogging, LoggingChoice::byDefault));
    EXPECT_TRUE(chooseLogging(0, LoggingChoice::off)->close);
    // Nothing was being logged, so there is no log to close.
    EXPECT_FALSE(chooseLogging(kDefaultNotLogging, LoggingChoice::off)->close);
}

TEST(TaskMenu, ListsEachConnectionsWindowsByKind) {
    // Stand for three windows; only their addresses are used, to tell which one an entry leads to.
    int console = 0, channel = 0, query = 0;
    // Given out of order on purpose: the menu has to put the status window first, then the query,
    // then the channel, with a separator between the kinds. The group without windows must get no
    // entry.
    const std::vector<TaskGroup> groups{
        {"testnet",
         {{WindowType::Channel, "#test", &channel},
          {WindowType::Console, "Console", &console},
          {WindowType::Query, "bob", &query}}},
        {"empty", {}},
    };
    const Chain menu{buildTaskMenu(
        groups, {{"Containers", {{containerLabel(std::string(100, 'x')), &gWindow}}}}, noCallback)};
    EXPECT_EQ(labels(menu.head), (std::vector<std::string>{"testnet", "Containers"}));
    EXPECT_EQ(labels(menu.head->children),
              (std::vector<std::string>{"Status Window", "-", "bob", "-", "#test"}));
    EXPECT_EQ(static_cast<const sdk::MenuCookie*>(menu.head->children->next->next->data)->context, &query);
    // A label of 100 characters is cut to 74 and three dots, 77 in all.
    EXPECT_EQ(std::string(menu.head->next->children->text), std::string(74, 'x') + "...");
    // With nothing to list, the menu still holds one entry that says so instead of being empty.
    const Chain none{buildTaskMenu({}, {}, noCallback)};
    EXPECT_EQ(labels(none.head), (std::vector<std::string>{"No Windows Available"}));
    EXPECT_EQ(std::string(none.head->icon), "error");
}

}  // namespace
}  // namespace talk::window

namespace talk::window {
namespace {

TEST(MediumMenus, ChatsOfEveryKindShowTheActionsEntry) {
    using Kind = sdk::MenuAttachKind;
    // The place depends on both the window and the kind of entry. An encrypted chat takes part in
    // the actions entry but gets no query entries in its context menu, where a plain DCC chat
    // does; a kind that doesn't suit the window gives none.
    const struct {
        WindowType type;
        Kind kind;
        MediumMenuPlace place;
    } cases[] = {
        {WindowType::Query, Kind::queryActions, MediumMenuPlace::actionsEntry},
        {WindowType::DccChat, Kind::queryActions, MediumMenuPlace::actionsEntry},
        {WindowType::EncryptedDccChat, Kind::queryActions, MediumMenuPlace::actionsEntry},
        {WindowType::Channel, Kind::queryActions, MediumMenuPlace::none},
        {WindowType::DccChat, Kind::query, MediumMenuPlace::contextMenu},
        {WindowType::EncryptedDccChat, Kind::query, MediumMenuPlace::none},
        {WindowType::Channel, Kind::member, MediumMenuPlace::memberList},
        {WindowType::Console, Kind::console, MediumMenuPlace::contextMenu},
        {WindowType::Query, Kind::channel, MediumMenuPlace::none},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mediumMenuPlace(c.type, c.kind), c.place)
            << static_cast<int>(c.type) << " " << static_cast<int>(c.kind);
    }
}

}  // namespace
}  // namespace talk::window
