#pragma once
/// The modal "Send Hyperlink" dialog: an address and a text, sent together as a link into the
/// conversation. "Use Current" fills both from the page the running web browser shows, and
/// "Launch" opens the address.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace richtext {

/// Hears the address and the text when "Send URL" is pressed with both filled in.
using SendLink = std::function<void(std::string_view address, std::string_view text)>;

/// Opens the dialog over `owner` and returns when it closes: true when a link was sent.
bool showHyperlinkDialog(HWND owner, HINSTANCE instance, const SendLink& send);

/// The address and title of the browser's current page, asked over DDE with a one-second limit;
/// both empty when no browser answers.
struct BrowserPage {
    std::string address;
    std::string title;
};
BrowserPage getBrowserUrl();

/// Reads a browser's answer: a quoted address, a comma and a quoted title.
BrowserPage parseBrowserAnswer(std::string_view answer);

}  // namespace richtext
