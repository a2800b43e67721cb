#pragma once
/// A message window's session log: where it lives, whether the window writes it (the window's
/// logging choice over the medium's record), the Logging menu's choices, the viewer, and the lines
/// a window shows again when it opens.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "talk/core/log/session_log.h"
#include "talk/core/routing/connection_group.h"
#include "talk/core/window/window_choices.h"
#include "talk/core/window/window_host.h"

namespace talk::window {

class WindowLog {
public:
    /// `taken` answers whether another open window writes the log at a path (any case); a log
    /// that cannot be written tells `failure` once.
    WindowLog(WindowHost& host, ConnectionGroup& group, WindowType type, std::string name,
              std::function<bool(std::string_view path)> taken, std::function<void(std::string)> failure);
    WindowLog(const WindowLog&) = delete;
    WindowLog& operator=(const WindowLog&) = delete;

    /// 0 on, 1 off, 2 by default, kDefaultLogging or kDefaultNotLogging once the default was read.
    int choice() const { return choice_; }
    void setChoice(int choice) { choice_ = choice; }
    /// The window writes its lines to the log.
    bool logs() const;
    /// Names the file and opens it when the window logs.
    void start();
    void write(std::string_view plainLine) { log_.write(plainLine); }
    void flush() { log_.flush(); }
    void close() { log_.close(); }
    const std::string& path() const { return log_.path(); }
    /// The lines to show again, after the lines kept for writing reached the file.
    std::vector<std::string> replayLines();
    /// A Logging menu command.
    void choose(LoggingChoice chosen);
    /// Opens the log in the viewer the settings name, or says why not.
    void show(HWND owner);

private:
    void configure();
    void startIfChosen();

    WindowHost& host_;
    ConnectionGroup& group_;
    WindowType type_;
    std::string name_;
    std::function<bool(std::string_view)> taken_;
    log::SessionLog log_;
    int choice_ = 2;
};

}  // namespace talk::window
