// The buddy-icon prompt against a toolkit that records windows, texts and handlers and lets the
// test press the prompt's buttons or close it as the user would.
#include "talk/features/buddyicon/buddy_icon_prompt.h"

#include <map>

#include <gtest/gtest.h>

namespace talk::buddyicon {
namespace {

// A killed window keeps its record with alive set to false, so a test can still look at it after
// the prompt has ended.
struct Window {
    sdk::WindowDescription description{};
    bool alive = true;
    bool visible = false;
    int broughtToFront = 0;
    std::map<std::string, std::string> texts;  ///< by control, "" for the window
    std::map<std::string, std::intptr_t> visibility;
    std::vector<std::string> controls;
    std::string slide;
};

struct Handler {
    std::int32_t window;
    std::string control, event;
    sdk::ToolkitCallback callback;
    void* context;
};

// Fills a ToolkitTable with lambdas that capture nothing and reach the fake through the static
// current_. Only one FakeToolkit may therefore exist at a time. Window messages change the
// matching Window record, and registered handlers are kept until fire calls them.
class FakeToolkit {
public:
    FakeToolkit() {
        current_ = this;
        sdk::ToolkitTable table{};
        table.createWindow = [](sdk::CreatedWindow* answer, const sdk::WindowDescription* description) {
            // An id of -1 reports that no window was made. When refuse is set it stays that way
            // and no Window record is added.
            answer->windowId = -1;
            if (!current_->refuse) {
                // Ids count up and are not reused, so a test can tell a new prompt from an earlier
                // one.
                answer->windowId = current_->next++;
                current_->windows[answer->windowId].description = *description;
            }
            return answer;
        };
        table.sendControlMessage = [](std::int32_t id, const char* control, const char* verb,
                                      std::intptr_t argument) {
            return current_->control(id, control != nullptr ? control : "", verb, argument);
        };
        table.registerHandler = [](std::int32_t id, const char* control, const char* event,
                                   sdk::ToolkitCallback callback, void* context, std::intptr_t) {
            // The toolkit passes null for an event of the window itself; it is stored as an empty
            // name, and fire turns it back into null for the callback.
            current_->handlers.push_back({id, control != nullptr ? control : "", event, callback, context});
            return static_cast<std::intptr_t>(current_->handlers.size());
        };
        toolkit.take(&table);
    }
    ~FakeToolkit() { current_ = nullptr; }

    /// Delivers an event to the handlers of a live window, as the toolkit would.
    void fire(std::int32_t id, const std::string& control, const char* event, std::intptr_t data = 1) {
        // Works on a copy, because a callback may register further handlers, and growing the
        // vector would invalidate the iteration.
        const std::vector<Handler> chain = handlers;
        for (const Handler& handler : chain) {
            // The window is checked again before each handler, since an earlier one in the chain
            // may have killed it; the rest are then skipped.
            if (handler.window == id && handler.control == control && handler.event == event &&
                windows.at(id).alive) {
                handler.callback(id, control.empty() ? nullptr : control.c_str(), event, data,
                                 handler.context);
            }
        }
    }

    sdk::Toolkit toolkit;
    std::map<std::int32_t, Window> windows;
    std::vector<Handler> handlers;
    bool refuse = false;
    std::int32_t next = 40;

private:
    std::intptr_t control(std::int32_t id, const std::string& control, std::string_view verb,
                          std::intptr_t argument) {
        // Throws for an id that was never created, so a message to an unknown window cannot pass
        // unnoticed.
        Window& window = windows.at(id);
        // A message sent to a window after it was killed fails the test, whichever verb it
        // carries.
        EXPECT_TRUE(window.alive) << verb;
        if (verb == "setText") {
            // The argument carries a pointer as an integer. The text is copied here, so the
            // caller's buffer need not outlive the call.
            window.texts[control] = reinterpret_cast<const char*>(argument);
        } else if (verb == "createControl") {
            window.controls.emplace_back(reinterpret_cast<const sdk::ControlDescription*>(argument)->name);
        } else if (verb == "setVisible") {
            // Without a control name the verb shows or hides the whole window. The state of a
            // control goes into a separate map, where a missing key means that it was never set.
            if (control.empty()) {
                window.visible = argument != 0;
            } else {
                window.visibility[control] = argument;
            }
        } else if (verb == "bringToFront") {
            ++window.broughtToFront;
        } else if (verb == "setSlideByFile") {
            window.slide = reinterpret_cast<const sdk::SlideRequest*>(argument)->first;
        } else if (verb == "killWindow") {
            window.alive = false;
        }
        return 0;
    }
    static FakeToolkit* current_;
};
FakeToolkit* FakeToolkit::current_ = nullptr;

// Plays the message window that an icon arrives for. It holds the id of its open prompt, which the
// prompts reset through setPromptId, and records each icon file it is told to show.
struct MessageWindow : IconWindow {
    std::int32_t promptId() const override { return prompt; }
    void setPromptId(std::int32_t id) override { prompt = id; }
    void showBuddyIcon(const std::string& path) override { shown.push_back(path); }
    std::int32_t prompt = kNoPrompt;
    std::vector<std::string> shown;
};

class BuddyIconPromptTest : public ::testing::Test {
protected:
    /// What the message window does with an icon its policy asks about.
    std::int32_t arrive(MessageWindow& window, const std::string& path) {
        // The returned id is stored by the caller, as part of the window's own state. The last
        // argument is the area in which the prompt is centred.
        window.prompt = prompts.ask(path, 0, "bob", window, {0, 0, 1024, 768});
        return window.prompt;
    }

    // Declared before the prompts that use its toolkit, so it is built first and destroyed after
    // them.
    FakeToolkit fake;
    BuddyIconPrompts prompts{fake.toolkit};
    MessageWindow bob;
};

TEST_F(BuddyIconPromptTest, AsksInACentredWindowWithTheIconHiddenUntilShow) {
    const std::int32_t id = arrive(bob, "C:\\temp\\bob");
    ASSERT_NE(id, kNoPrompt);
    const Window& window = fake.windows.at(id);
    // Half the area less half the prompt: 1024 / 2 - 374 / 2 = 325 across and 768 / 2 - 76 / 2 =
    // 346 down.
    EXPECT_EQ(window.description.left, 512 - 187);
    EXPECT_EQ(window.description.top, 384 - 38);
    EXPECT_EQ(window.description.width, 374);
    EXPECT_EQ(window.description.height, 76);
    EXPECT_EQ(window.texts.at(""), "Accept buddy icon from bob...");
    EXPECT_EQ(window.texts.at("buddyicon_areyousure_static"), "Accept this icon? (click show to view)");
    // Compares the order of creation as well as the names.
    EXPECT_EQ(window.controls, (std::vector<std::string>{"buddyicon_graphic", "buddyicon_areyousure_static",
                                                         "buddyicon_show", "buddyicon_yes", "buddyicon_no"}));
    EXPECT_EQ(window.slide, "C:\\temp\\bob");
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.visibility.at("buddyicon_graphic"), 0);

    fake.fire(id, "buddyicon_show", "button-release", 0);  // a release without a press: nothing
    EXPECT_EQ(fake.windows.at(id).visibility.at("buddyicon_graphic"), 0);
    fake.fire(id, "buddyicon_show", "button-release");
    EXPECT_EQ(fake.windows.at(id).visibility.at("buddyicon_graphic"), 1);
    // Viewing the icon is not an answer, so the prompt stays open.
    EXPECT_TRUE(fake.windows.at(id).alive);
}

TEST_F(BuddyIconPromptTest, ASecondIconWhileAskingBringsTheOpenPromptForward) {
    const std::int32_t id = arrive(bob, "C:\\temp\\bob");
    // Only the increase counts, as opening the prompt may already have brought it to the front.
    const int fronts = fake.windows.at(id).broughtToFront;
    EXPECT_EQ(arrive(bob, "C:\\temp\\bob-again"), id);
    EXPECT_EQ(fake.windows.at(id).broughtToFront, fronts + 1);
    EXPECT_EQ(fake.windows.size(), 1u);
    fake.fire(id, "buddyicon_yes", "button-release");
    EXPECT_EQ(bob.shown, (std::vector<std::string>{"C:\\temp\\bob"}));  // the first file
}

TEST_F(BuddyIconPromptTest, EachWayOfAnsweringEndsThePromptSoTheNextIconIsAsked) {
    struct Case {
        const char* control;
        const char* event;
        bool kept;
    };
    // Yes is the one answer that keeps the icon; the other three discard it but end the prompt in
    // the same way.
    const Case cases[] = {
        {"buddyicon_yes", "button-release", true},
        {"buddyicon_no", "button-release", false},
        {"close", "button-release", false},
        {"", "onAskClose", false},  // the window's own close request counts as "No"
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.control) + " " + test.event);
        MessageWindow window;
        const std::int32_t id = arrive(window, "C:\\temp\\bob");
        // Shows the icon first, to prove that viewing it neither answers the question nor changes
        // the outcome of the answer that follows.
        fake.fire(id, "buddyicon_show", "button-release");
        fake.fire(id, test.control, test.event);
        EXPECT_FALSE(fake.windows.at(id).alive);
        EXPECT_EQ(window.prompt, kNoPrompt);
        EXPECT_EQ(window.shown.size(), test.kept ? 1u : 0u);
        EXPECT_EQ(prompts.openCount(), 0u);

        // The reset id must allow the same window to be asked again, even about the same file, and
        // in a fresh prompt.
        const std::int32_t next = arrive(window, "C:\\temp\\bob");
        EXPECT_NE(next, id);
        EXPECT_TRUE(fake.windows.at(next).alive);
        // Ends the second prompt before this pass's window goes out of scope; a prompt left open
        // would refer to a destroyed window and upset the open count in the next pass.
        prompts.forget(window);
    }
}

TEST_F(BuddyIconPromptTest, WithoutAWindowNothingIsAskedAndAClosedWindowTakesItsPromptAlong) {
    // Makes createWindow answer -1, which ask has to pass on as kNoPrompt without counting an open
    // prompt.
    fake.refuse = true;
    EXPECT_EQ(arrive(bob, "C:\\temp\\bob"), kNoPrompt);
    EXPECT_EQ(prompts.openCount(), 0u);
    fake.refuse = false;

    const std::int32_t id = arrive(bob, "C:\\temp\\bob");
    prompts.forget(bob);  // the message window closes first
    EXPECT_FALSE(fake.windows.at(id).alive);
    EXPECT_EQ(bob.prompt, kNoPrompt);
    // A late event from the toolkit names a prompt that is gone: nothing happens.
    fake.windows.at(id).alive = true;
    // fire delivers to live windows only, so the record was marked alive again just above;
    // otherwise the event would be dropped before it reached the prompt code.
    fake.fire(id, "buddyicon_yes", "button-release");
    EXPECT_TRUE(bob.shown.empty());

    MessageWindow alice;
    arrive(bob, "C:\\temp\\bob");
    arrive(alice, "C:\\temp\\alice");
    // Two windows have a prompt open here, and both must be ended, with the id in the message
    // window reset too.
    prompts.closeAll();
    EXPECT_EQ(prompts.openCount(), 0u);
    EXPECT_EQ(alice.prompt, kNoPrompt);
}

}  // namespace
}  // namespace talk::buddyicon
