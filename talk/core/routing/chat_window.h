#pragma once
/// A message window as the router and the groups see it. The host's skinned window implements
/// it; tests use a recording double.

#include <string>
#include <string_view>

#include "talk/core/routing/message_record.h"

namespace talk::window {
class NickList;
}

namespace talk {

enum class WindowType {
    Query = 0,
    Channel = 1,
    Console = 2,
    EncryptedDccChat = 3,
    DccChat = 4,
    DccConference = 5,
    EncryptedDccConference = 6,
    MultipleRecipients = 7,
};

/// An encrypted chat keeps no session log: its lines would reach the disk in clear, in the file
/// that the plain chat and the query of the same nick write and replay.
constexpr bool keepsSessionLog(WindowType type) {
    return type != WindowType::EncryptedDccChat && type != WindowType::EncryptedDccConference;
}

/// The kinds whose logging follows the medium's logging record when the window has no own choice;
/// the others log only when told to.
constexpr bool logsByMediumRecord(WindowType type) {
    return type == WindowType::Query || type == WindowType::Channel || type == WindowType::Console;
}

class ChatWindow {
public:
    virtual ~ChatWindow() = default;

    /// Takes the record: shows, logs and keeps it (or destroys it when it has no display).
    virtual void addMessage(RecordPtr record) = 0;
    /// Asks the host to close the window; its entry goes when the host reports it destroyed.
    virtual void kill() = 0;
    virtual void bringToFront() = 0;
    /// Hides the window and takes it out of the channel bar ("/hide" of the engine).
    virtual void hide() = 0;
    /// Takes the window out of the channel bar and the host's lists after a kick.
    virtual void detach() = 0;

    virtual void setTopic(std::string_view topic) = 0;
    virtual void setChannelMode(std::string_view mode) = 0;
    virtual void setServerText(std::string_view name) = 0;
    virtual void setNickText(std::string_view text) = 0;
    virtual void refreshTitle() = 0;

    virtual void startTimer() = 0;
    virtual void stopTimer() = 0;
    virtual void resetByteCounters() = 0;
    virtual void setBytesSent(int bytes) = 0;
    virtual void setBytesReceived(int bytes) = 0;

    virtual bool soundsOff() const = 0;
    /// An emoticon of the last line played its sound, so no inbound sound follows.
    virtual bool emoticonSoundPlayed() const = 0;
    virtual bool editFocused() const = 0;

    /// The channel's members; null for every other kind of window.
    virtual window::NickList* nickList() = 0;
};

}  // namespace talk
