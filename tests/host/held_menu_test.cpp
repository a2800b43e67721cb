// The menu bar of a window that a container holds: the container shows it while the window's tab
// is chosen, and it ends with the window however the window goes.

#include "host/toolkit/skin_template.h"
#include "host/toolkit/toolkit.h"
#include "host/xml/xml_tree.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <memory>

namespace {

using host::Toolkit;

class HeldMenu : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&controls);
        tree = host::XmlTree::parseText(R"(<skin>
            <template name="query" title="query" width="320" height="200">
              <control name="send" type="button" text="Send" right="8" bottom="8" width="72" height="28"/>
            </template>
          </skin>)");
        templates.load(*tree->document()->root);
        Toolkit::instance().setSkin(tree.get(), &templates, ::GetModuleHandleA(nullptr));
    }

    /// A query window with a menu bar of one entry, in the container "Held".
    static int heldWindowWithMenu() {
        Toolkit& toolkit = Toolkit::instance();
        const sdk::WindowDescription record{.templateName = "query", .visible = 1};
        sdk::CreatedWindow answer{};
        toolkit.createWindow(&answer, record);
        toolkit.send(answer.windowId, nullptr, "setContainer", reinterpret_cast<std::intptr_t>("Held"));
        char text[] = "&Window";
        sdk::MenuNode node{};
        node.text = text;
        sdk::MenuBarEntry entry{.label = "&Window", .node = &node};
        toolkit.send(answer.windowId, "send", "addMenuItem", reinterpret_cast<std::intptr_t>(&entry));
        return answer.windowId;
    }

    static HWND native(int window) {
        return reinterpret_cast<HWND>(Toolkit::instance().send(window, nullptr, "getMainWnd", 0));
    }

    /// Chooses the window's tab; the container shows its menu bar, which is returned.
    static HMENU choose(int window) {
        Toolkit::instance().send(window, nullptr, "bringToFront", 0);
        return ::GetMenu(::GetParent(native(window)));
    }

    static void kill(int window) {
        Toolkit::instance().send(window, nullptr, "killWindow", 0);
        Toolkit::instance().settle();
    }

    static inline std::unique_ptr<host::XmlTree> tree;
    static inline host::SkinTemplates templates;
};

TEST_F(HeldMenu, EndsWithItsWindowWhetherItsTabIsChosenOrNot) {
    const int first = heldWindowWithMenu();
    const int second = heldWindowWithMenu();
    const int third = heldWindowWithMenu();
    const HMENU firstMenu = choose(first);
    const HMENU secondMenu = choose(second);
    const HMENU thirdMenu = choose(third);
    ASSERT_TRUE(::IsMenu(firstMenu) && ::IsMenu(secondMenu) && ::IsMenu(thirdMenu));
    ASSERT_NE(firstMenu, secondMenu);
    const HWND container = ::GetParent(native(third));

    kill(first);  // behind another tab, which stays chosen
    EXPECT_FALSE(::IsMenu(firstMenu));
    EXPECT_EQ(::GetMenu(container), thirdMenu);
    EXPECT_TRUE(::IsWindowVisible(native(third)));
    EXPECT_FALSE(::IsWindowVisible(native(second)));

    kill(third);  // chosen: the container goes on with the next tab's bar
    EXPECT_FALSE(::IsMenu(thirdMenu));
    EXPECT_EQ(::GetMenu(container), secondMenu);

    kill(second);  // the last: its container ends too
    EXPECT_FALSE(::IsMenu(secondMenu));
    EXPECT_FALSE(::IsWindow(container));
}

TEST_F(HeldMenu, GoesBackToItsWindowOnTheDesktop) {
    const int window = heldWindowWithMenu();
    const HMENU menu = choose(window);
    ASSERT_TRUE(::IsMenu(menu));
    Toolkit::instance().send(window, nullptr, "setContainer", reinterpret_cast<std::intptr_t>(""));
    Toolkit::instance().settle();
    EXPECT_EQ(::GetMenu(native(window)), menu);
    kill(window);
    EXPECT_FALSE(::IsMenu(menu));
}

}  // namespace
