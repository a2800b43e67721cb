/*
 * Chooses the title by window type and, for a channel alone, fills the header too; connection,
 * topic and mode are optional, and each combination of present parts has its own wording.
 */
#include "talk/core/window/window_title.h"

#include "talk/core/text/irc_codes.h"

namespace talk::window {

WindowTitle windowTitle(WindowType type, const std::string& name,
                        const std::optional<std::string>& connection, const std::optional<std::string>& topic,
                        const std::optional<std::string>& mode) {
    WindowTitle texts;
    switch (type) {
        case WindowType::Query:
            texts.title = connection ? name + " : " + *connection : name;
            break;
        case WindowType::Channel: {
            // The header is a plain text: a topic's colours and styles would show as boxes.
            const std::string shown = topic ? text::stripIrcCodes(*topic) : "No Topic";
            if (connection) {
                // With name "#a", mode "+n", connection "net" and a topic, the title is "#a (+n) -
                // net"; with only one of mode and topic it is "#a - net", and with neither just
                // "#a".
                texts.title = mode && topic   ? name + " (" + *mode + ") - " + *connection
                              : mode || topic ? name + " - " + *connection
                                              : name;
                texts.header = *connection + " " + name + (mode ? " (" + *mode + ")" : "") + " : " + shown;
            } else {
                texts.title = name;
                // Without a connection the modes appear only while there is no topic: "#a (+n): No
                // Topic", but "#a : hi" once the topic is "hi".
                texts.header = mode && !topic ? name + " (" + *mode + "): No Topic" : name + " : " + shown;
            }
            break;
        }
        case WindowType::Console:
            texts.title = connection ? *connection + " - Console" : "Console";
            break;
        case WindowType::EncryptedDccChat:
            texts.title = name + " : encrypted dcc chat";
            break;
        case WindowType::DccChat:
            texts.title = name + " : dcc chat";
            break;
        case WindowType::MultipleRecipients:
            texts.title = "Multiple Recipients";
            break;
        default:
            break;
    }
    return texts;
}

}  // namespace talk::window
