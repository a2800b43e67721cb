#pragma once
/// The one-line prompts: caption, question and what OK does with the answer on the connection.

#include "irc/dialogs/dialog_port.h"
#include "irc/engine/engine_state.h"

#include <string_view>

namespace irc::dialogs {

struct PromptText {
    PromptKind kind;
    const char* caption;
    const char* label;
    /// Each prompt of this kind exists once; the kick prompt opens anew every time.
    bool single;
};

const PromptText& promptText(PromptKind kind);

/// The text shown when OK is pressed with an empty answer.
inline constexpr const char* kPromptEmptyAnswer = "Please enter a value!";

enum class PromptOutcome {
    /// The answer was empty: the prompt stays open.
    NeedsAnswer,
    /// The prompt closes (its action ran, or its connection is gone).
    Close,
};

/// The prompt's OK, under the engine lock.
PromptOutcome acceptPrompt(EngineState& state, const PromptRequest& prompt, std::string_view answer);

}  // namespace irc::dialogs
