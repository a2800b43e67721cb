#include "talk/core/window/line_sender.h"

#include <optional>

#include "sdk/medium_requests.h"
#include "sdk/message_api.h"

namespace talk::window {
namespace {

constexpr const char* kMassMessageSender = "MassMessage";
constexpr std::size_t kMaxLinkText = 1024;

}  // namespace

void LineSender::submit(const richtext::SubmittedLine& submitted) {
    TypedLine line{submitted.html, submitted.plainText, submitted.command};
    std::optional<std::string> replacement;
    const EditAlias* alias = host_.findEditAlias(submitted.command);
    const std::int32_t aliasId = alias != nullptr ? alias->id : 0;
    sdk::ToolkitCallback aliasCallback = alias != nullptr ? alias->callback : nullptr;
    void* aliasContext = alias != nullptr ? alias->context : nullptr;
    if (aliasCallback != nullptr) {
        sdk::EditAliasRequest request{0, aliasId, submitted.command.c_str(), submitted.plainText.c_str()};
        const char* original = request.text;
        if (aliasCallback(aliasId, nullptr, "edit_aliasRequest", reinterpret_cast<std::intptr_t>(&request),
                          aliasContext) != 0) {
            return;
        }
        if (request.text == original) {
            line.text = submitted.plainText;
        } else if (request.text != nullptr) {
            replacement = request.text;
            line = applyAliasReplacement(*replacement);
        }
    }
    const auto giveBack = [&] {
        if (replacement && aliasCallback != nullptr) {
            aliasCallback(aliasId, nullptr, "edit_aliasFree",
                          reinterpret_cast<std::intptr_t>(replacement->c_str()), aliasContext);
        }
    };
    if (const WindowCommand command = windowCommandOf(line); command != WindowCommand::None) {
        if (command != WindowCommand::WordWrapTest) {
            window_.command(command);
        }
        giveBack();
        return;
    }
    const std::string_view event = outboundEvent(type_, line, group_.mediumId(), window_.soundsOff());
    if (!event.empty()) {
        host_.events().fire(sdk::FireMode::now, std::string(event).c_str(),
                            reinterpret_cast<std::intptr_t>(line.text.c_str()));
    }
    // Sending may destroy the window and this sender ("/server", "/part"): what is needed after
    // is copied first.
    const bool closeAfter = closesAfterSend(type_, line, window_.closesAfterSending());
    const int entryNumber = entryNumber_;
    ConnectionGroup& group = group_;
    const std::function<void()> close = window_.close;
    send(line.text, line.plain, line.commandWord);
    giveBack();
    if (closeAfter && group.findEntryByNumber(entryNumber) != nullptr) {
        close();
    }
}

void LineSender::send(const std::string& text, const std::string& plain,
                      const std::optional<std::string>& command) {
    if (type_ == WindowType::MultipleRecipients) {
        sendToRecipients(text);
        return;
    }
    if (group_.mediumId() == kEngineMedium) {
        TypedLine line{text, plain, command};
        WindowHost& host = host_;
        const int connection = connectionId_;
        for (const EnginePiece& piece : planEngineSend(type_, line, name_)) {
            host.sendToEngine(connection, piece.target.c_str(), piece.text.c_str());
        }
        return;
    }
    // Another medium: the line goes whole, and the window shows it itself.
    const std::string sent = textForMedium(group_.mediumId(), text, host_.pipeline().charset);
    sdk::MessageApiImItem item{};
    item.connectionId = connectionId_;
    item.windowName = name_.c_str();
    item.text = sent.c_str();
    item.textLength = static_cast<std::int32_t>(sent.size()) + 1;
    item.mediumId = group_.mediumId();
    item.listEntry = entryNumber_;
    const int engine = group_.engineNumber();
    window_.echo(text);
    host_.requests().request(sdk::Component::connect, static_cast<std::int32_t>(sdk::ConnectCode::sendText),
                             engine, &item);
}

void LineSender::sendToRecipients(const std::string& text) {
    // A delivery reaches the host and may close the window: what the loop needs is copied first.
    const std::vector<Recipient> recipients = recipients_;
    const int entryNumber = entryNumber_;
    WindowHost& host = host_;
    const WindowSide window = window_;
    bool echoed = false;
    for (const Recipient& to : recipients) {
        if (to.mediumId == kEngineMedium) {
            continue;  // the engine takes no line from this window
        }
        host.sendMassMessage(to.mediumId, to.connectionId, to.windowName, sdk::EventCode::ownMessage, text,
                             kMassMessageSender);
        if (!echoed) {
            if (!window.stillOpen()) {
                return;
            }
            window.echo(text);
            echoed = true;
        }
        const std::string sent = textForMedium(to.mediumId, text, host.pipeline().charset);
        sdk::MessageApiImItem item{};
        item.connectionId = to.connectionId;
        item.windowName = to.windowName.c_str();
        item.text = sent.c_str();
        item.textLength = static_cast<std::int32_t>(sent.size()) + 1;
        item.mediumId = to.mediumId;
        item.listEntry = entryNumber;
        host.requests().request(sdk::Component::connect,
                                static_cast<std::int32_t>(sdk::ConnectCode::sendTextToRecipient),
                                host.engineNumber(to.mediumId, to.connectionId), &item);
    }
}

void LineSender::sendUrl(std::string_view address, std::string_view text) {
    std::string link = "<a href=\"" + std::string(address) + "\">" + std::string(text) + "</a>";
    if (link.size() > kMaxLinkText) {
        link.resize(kMaxLinkText);
    }
    if (type_ == WindowType::Query || type_ == WindowType::MultipleRecipients) {
        host_.events().fire(sdk::FireMode::now, "Message: IM Outbound",
                            reinterpret_cast<std::intptr_t>(link.c_str()));
    }
    const std::string addressText(address);
    const std::string linkText(text);
    sdk::EditBarTextRequest request;
    request.connectionId = connectionId_;
    request.mediumId = group_.mediumId();
    request.listEntry = entryNumber_;
    request.text = addressText.c_str();
    request.linkText = linkText.c_str();
    const WindowSide window = window_;
    sdk::HostSender(host_.requests()).send(request, group_.engineNumber());
    if (window.stillOpen()) {
        window.echo(link);
    }
}

void LineSender::sendTypingNotice() {
    if (group_.mediumId() == kEngineMedium) {
        return;
    }
    std::int32_t block[7]{connectionId_, 0, 0, 0, group_.mediumId(), 0, entryNumber_};
    host_.requests().request(sdk::Component::connect,
                             static_cast<std::int32_t>(sdk::ConnectCode::typingStarted),
                             group_.engineNumber(), block);
}

void LineSender::sendToEngine(std::string_view text) {
    host_.sendToEngine(connectionId_, name_.c_str(), std::string(text).c_str());
}

}  // namespace talk::window
