#pragma once
/// A skinned window of the host's toolkit as a message window and its parts speak to it: verbs to
/// its controls by name, and one chain of event handlers, ended at once.

#include <cstdint>

#include "sdk/toolkit_table.h"
#include "sdk/window_records.h"

namespace talk::window {

class SkinWindow {
public:
    explicit SkinWindow(const sdk::Toolkit& toolkit) : toolkit_(toolkit) {}

    const sdk::Toolkit& toolkit() const { return toolkit_; }
    /// The toolkit's id of the window, -1 before it is made and after it is killed.
    int id() const { return id_; }
    void setId(int id) { id_ = id; }

    std::intptr_t send(const char* control, const char* verb, std::intptr_t argument = 0) const {
        return toolkit_.send(id_, control, verb, argument);
    }
    std::intptr_t send(const char* control, const char* verb, const void* argument) const {
        return send(control, verb, reinterpret_cast<std::intptr_t>(argument));
    }
    /// Shows a control's picture `first`, then `second` after `delay` milliseconds when given.
    void setSlide(const char* control, const char* first, const char* second = nullptr, int delay = 0) const {
        sdk::SlideRequest slide{first, second, delay, 0};
        send(control, "setSlide", &slide);
    }
    /// Adds a handler to the window's chain; `context` is handed to it (a timer takes its
    /// registration there).
    void listen(const char* control, const char* event, sdk::ToolkitCallback handler, void* context) {
        chain_ = toolkit_.registerHandler(id_, control, event, handler, context, chain_);
    }
    /// Ends every handler of the chain.
    void stopListening() {
        toolkit_.unregisterHandler(chain_);
        chain_ = -1;
    }

private:
    const sdk::Toolkit& toolkit_;
    int id_ = -1;
    std::intptr_t chain_ = -1;
};

}  // namespace talk::window
