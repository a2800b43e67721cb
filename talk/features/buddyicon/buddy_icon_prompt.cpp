/*
 * Builds a small toolkit window that asks whether to accept a buddy icon and carries the answer
 * back to the message window. ask creates the window, registers onPromptEvent with the prompt's
 * address as context and lists the prompt; a button release or a close request then reaches
 * answer. Yes and No go through close, which unlists the prompt before it kills the window, while
 * Show only reveals the picture. prompts_ owns the prompts, and their addresses also stand in a
 * set shared by all owners, which the handler consults before it touches a context.
 */
#include "talk/features/buddyicon/buddy_icon_prompt.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

#include "talk/features/buddyicon/saved_icons.h"

namespace talk::buddyicon {
namespace {

constexpr const char* kGraphic = "buddyicon_graphic";
constexpr const char* kQuestion = "buddyicon_areyousure_static";
constexpr const char* kShow = "buddyicon_show";
constexpr const char* kYes = "buddyicon_yes";
constexpr const char* kNo = "buddyicon_no";
constexpr const char* kClose = "close";

struct PromptControl {
    const char* name;
    const char* type;
    const char* templateName;
    std::int32_t left, top, width, height;
    const char* text;
};

// Positions are inside the prompt window. The buttons are 80 wide with gaps of 5: 98 + 80 + 5 =
// 183, 183 + 85 = 268, and the last ends at 348, within the width of 374.
constexpr std::array<PromptControl, 5> kControls = {{
    {kGraphic, "switcher", nullptr, 18, 9, 48, 48, nullptr},
    {kQuestion, "topic", "templateTopicCentered", 98, 9, 255, 20, "Accept this icon? (click show to view)"},
    {kShow, "resizeable-button", "templateButton", 98, 39, 80, 20, "Show"},
    {kYes, "resizeable-button", "templateButton", 183, 39, 80, 20, "Yes"},
    {kNo, "resizeable-button", "templateButton", 268, 39, 80, 20, "No"},
}};

/// The prompt objects that the toolkit may still name after they are gone.
std::unordered_set<const void*>& livePrompts() {
    // One set serves every BuddyIconPrompts object, because the static handler has only the raw
    // context to go by and must judge it before it can reach an owner.
    static std::unordered_set<const void*> live;
    return live;
}

}  // namespace

// Only the addresses are withdrawn here; no window is killed and no handler disconnected. An event
// that still arrives with one of these contexts is ignored by onPromptEvent.
BuddyIconPrompts::~BuddyIconPrompts() {
    for (const auto& prompt : prompts_) {
        livePrompts().erase(prompt.get());
    }
}

std::int32_t BuddyIconPrompts::ask(const std::string& path, std::int32_t word, const std::string& windowName,
                                   IconWindow& window, const sdk::Rectangle& workArea) {
    // The new path and word are not stored in this case, so Yes on the open prompt still hands
    // over the picture it was opened with.
    if (Prompt* open = findFor(window)) {
        toolkit_.send(open->id, nullptr, "bringToFront", 1);
        return open->id;
    }
    sdk::WindowDescription description{};
    description.templateName = "template";
    description.left = (workArea.right - workArea.left) / 2 - kPromptWidth / 2;
    description.top = (workArea.bottom - workArea.top) / 2 - kPromptHeight / 2;
    description.width = kPromptWidth;
    description.height = kPromptHeight;
    sdk::CreatedWindow answer{};
    const sdk::CreatedWindow* created = toolkit_.createWindow(answer, description);
    const std::int32_t id = created != nullptr ? created->windowId : kNoPrompt;
    if (id == kNoPrompt) {
        return kNoPrompt;
    }

    const std::string title = "Accept buddy icon from " + windowName + "...";
    toolkit_.send(id, nullptr, "setText", title.c_str());
    toolkit_.send(id, nullptr, "setResizing", std::intptr_t{0});
    toolkit_.send(id, "maximize", "enable", std::intptr_t{0});
    for (const PromptControl& control : kControls) {
        sdk::ControlDescription record{};
        record.left = control.left;
        record.top = control.top;
        record.width = control.width;
        record.height = control.height;
        record.name = control.name;
        record.type = control.type;
        record.templateName = control.templateName;
        toolkit_.send(id, nullptr, "createControl", &record);
        // The graphic has a null text and gets no setText; its picture is set below.
        if (control.text != nullptr) {
            toolkit_.send(id, control.name, "setText", control.text);
        }
    }
    // The picture is loaded but stays hidden until answer handles Show.
    toolkit_.send(id, kGraphic, "setVisible", std::intptr_t{0});
    toolkit_.send(id, kGraphic, "setTooltipText", path.c_str());
    const sdk::SlideRequest slide{.first = path.c_str(), .byFile = 1};
    toolkit_.send(id, kGraphic, "setSlideByFile", &slide);
    toolkit_.send(id, kGraphic, "setAutoResize", 1);

    // The prompt lives on the heap so that its address, registered as the handler context, stays
    // the same when prompts_ grows or shrinks.
    auto prompt = std::make_unique<Prompt>(Prompt{this, &window, path, word, id});
    for (const char* button : {kClose, kYes, kNo, kShow}) {
        // Each registration is given the value the one before returned, starting from
        // kNoHandlerChain. The last value is what close passes to signalDisconnect, so a result
        // dropped here would be lost to it.
        prompt->handlers = toolkit_.registerHandler(id, button, "button-release", onPromptEvent, prompt.get(),
                                                    prompt->handlers);
    }
    prompt->handlers =
        toolkit_.registerHandler(id, nullptr, "onAskClose", onPromptEvent, prompt.get(), prompt->handlers);
    livePrompts().insert(prompt.get());
    prompts_.push_back(std::move(prompt));

    // The window is shown only after its controls, handlers and list entry exist, so the first
    // click already finds a live prompt.
    toolkit_.send(id, nullptr, "setVisible", 1);
    toolkit_.send(id, nullptr, "bringToFront", 1);
    return id;
}

void BuddyIconPrompts::forget(IconWindow& window) {
    if (Prompt* prompt = findFor(window)) {
        close(*prompt);
    }
}

void BuddyIconPrompts::closeAll() {
    // close removes one entry from prompts_ each time, which ends the loop; iterators over the
    // list would not survive that removal.
    while (!prompts_.empty()) {
        close(*prompts_.back());
    }
}

std::intptr_t SDK_CALL BuddyIconPrompts::onPromptEvent(std::intptr_t, const char* control, const char* event,
                                                       std::intptr_t data, void* context) {
    // The context is compared by address only and must not be dereferenced before this test, since
    // its prompt may already be freed.
    if (!livePrompts().contains(context) || event == nullptr) {
        return 0;
    }
    Prompt& prompt = *static_cast<Prompt*>(context);
    // A null control becomes an empty name, which matches none of the buttons.
    const std::string_view name = control != nullptr ? control : "";
    if (std::string_view(event) == "onAskClose") {
        prompt.owner->answer(prompt, Answer::no);
        return 0;
    }
    if (std::string_view(event) != "button-release" || data == 0) {
        return 0;
    }
    if (name == kYes) {
        prompt.owner->answer(prompt, Answer::yes);
    } else if (name == kNo || name == kClose) {
        prompt.owner->answer(prompt, Answer::no);
    } else if (name == kShow) {
        prompt.owner->answer(prompt, Answer::show);
    }
    return 0;
}

void BuddyIconPrompts::answer(Prompt& prompt, Answer answer) {
    if (answer == Answer::show) {
        toolkit_.send(prompt.id, kGraphic, "setVisible", 1);
        return;
    }
    // The prompt is gone before the message window is called, which may close it and us.
    const std::unique_ptr<Prompt> closed = close(prompt);
    if (answer == Answer::yes) {
        closed->window->showBuddyIcon(closed->path);
    }
}

// The prompt must be in prompts_, as the search result is used without a test for the end. A
// caller that ignores the returned pointer frees the prompt at once, so its reference is dead
// after the call.
std::unique_ptr<BuddyIconPrompts::Prompt> BuddyIconPrompts::close(Prompt& prompt) {
    const auto found =
        std::find_if(prompts_.begin(), prompts_.end(),
                     [&](const std::unique_ptr<Prompt>& held) { return held.get() == &prompt; });
    std::unique_ptr<Prompt> taken = std::move(*found);
    prompts_.erase(found);
    // The address leaves the live set before the toolkit is called, so an event raised while the
    // window is being killed is ignored and cannot close the prompt a second time.
    livePrompts().erase(taken.get());
    toolkit_.send(taken->id, nullptr, "signalDisconnect", taken->handlers);
    toolkit_.send(taken->id, nullptr, "killWindow", std::intptr_t{0});
    // The field is reset only if it still holds this prompt's id; another id in it is left alone.
    if (taken->window->promptId() == taken->id) {
        taken->window->setPromptId(kNoPrompt);
    }
    return taken;
}

BuddyIconPrompts::Prompt* BuddyIconPrompts::findFor(const IconWindow& window) const {
    const auto found =
        std::find_if(prompts_.begin(), prompts_.end(),
                     [&](const std::unique_ptr<Prompt>& prompt) { return prompt->window == &window; });
    return found != prompts_.end() ? found->get() : nullptr;
}

unsigned BuddyIconPrompts::savedIconDelay() const {
    return kSavedIconDelay;
}

std::vector<settings::PersonalBuddyIcon> BuddyIconPrompts::savedIcons(
    const settings::TalkSettings& settings, int mediumId,
    const std::optional<std::string>& connectionName) const {
    return savedIconsFor(settings, mediumId, connectionName);
}

}  // namespace talk::buddyicon
