#pragma once
/// The records `talk` hands the host's toolkit to make and drive skinned windows, and those the
/// toolkit hands back about the windows and controls it made.

#include "sdk/layout.h"

namespace sdk {

/// The description of a new skinned window (`ToolkitTable::createWindow`). The message windows and
/// the feature windows fill different words of the one record.
struct WindowDescription {
    std::int32_t reserved0[2]{};
    Text medium = nullptr;  ///< the medium's name; feature windows: status window only
    Text templateName = nullptr;
    std::int32_t reserved16 = -1;  ///< every sender writes -1
    std::int32_t reserved20 = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    char* container = nullptr;  ///< a 256-byte text buffer; "desktop" means none
    std::int32_t reserved44[5]{};
    std::int32_t isQuery = 0;
    std::int32_t visible = 0;  ///< 1 when the window starts visible
    std::int32_t reserved72 = 0;
    std::int32_t alwaysOnTop = 0;
    std::int32_t reserved80 = 1;  ///< every sender writes 1
    std::int32_t reserved84[3]{};
    Text title = nullptr;
    std::int32_t transparency = 0;
    std::int32_t reserved104[3]{};
};
SDK_LAYOUT(WindowDescription, 116);
SDK_OFFSET(WindowDescription, medium, 8);
SDK_OFFSET(WindowDescription, templateName, 12);
SDK_OFFSET(WindowDescription, reserved16, 16);
SDK_OFFSET(WindowDescription, left, 24);
SDK_OFFSET(WindowDescription, top, 28);
SDK_OFFSET(WindowDescription, width, 32);
SDK_OFFSET(WindowDescription, height, 36);
SDK_OFFSET(WindowDescription, container, 40);
SDK_OFFSET(WindowDescription, isQuery, 64);
SDK_OFFSET(WindowDescription, visible, 68);
SDK_OFFSET(WindowDescription, alwaysOnTop, 76);
SDK_OFFSET(WindowDescription, reserved80, 80);
SDK_OFFSET(WindowDescription, title, 96);
SDK_OFFSET(WindowDescription, transparency, 100);

/// The message windows' name for the same record.
using WindowCreationRecord = WindowDescription;

/// The toolkit's answer to `createWindow`, copied by the caller.
struct CreatedWindow {
    std::int32_t reserved0[29]{};
    std::int32_t windowId = -1;  ///< -1 when no window was made
    std::int32_t reserved120[2]{};
};
SDK_LAYOUT(CreatedWindow, 128);
SDK_OFFSET(CreatedWindow, windowId, 116);

/// The argument of "createControl": a control placed in a window.
struct ControlDescription {
    std::int32_t reserved0[3]{};
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t reserved28 = 0;
    Text name = nullptr;
    Text type = nullptr;          ///< "topic", "edit", "resizeable-button", ...
    Text templateName = nullptr;  ///< "templateTopic", ...
    std::int32_t reserved44 = 1;  ///< every sender writes 1
    std::int32_t reserved48[13]{};
};
SDK_LAYOUT(ControlDescription, 100);
SDK_OFFSET(ControlDescription, left, 12);
SDK_OFFSET(ControlDescription, height, 24);
SDK_OFFSET(ControlDescription, name, 32);
SDK_OFFSET(ControlDescription, type, 36);
SDK_OFFSET(ControlDescription, templateName, 40);
SDK_OFFSET(ControlDescription, reserved44, 44);

/// A rectangle as the toolkit's constraint verbs fill it and "setLocation" carries it.
struct Rectangle {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
SDK_LAYOUT(Rectangle, 16);

/// The data of a control type's "create": where the toolkit wants the control.
struct ControlCreation {
    WindowHandle parent = nullptr;
    std::int32_t reserved4 = 0;
    std::int32_t toolkitWindow = 0;  ///< the window that holds the control
    Rectangle bounds;
    const void* skinElement = nullptr;  ///< an `XmlNode`
    Text name = nullptr;
    std::int32_t reserved36[2]{};
    std::int32_t visible = 0;
};
SDK_LAYOUT(ControlCreation, 48);
SDK_OFFSET(ControlCreation, toolkitWindow, 8);
SDK_OFFSET(ControlCreation, bounds, 12);
SDK_OFFSET(ControlCreation, skinElement, 28);
SDK_OFFSET(ControlCreation, name, 32);
SDK_OFFSET(ControlCreation, visible, 44);

/// The data of "onContainerCreation": a container window the toolkit made.
struct ContainerCreation {
    std::int32_t reserved0[2]{};
    Text name = nullptr;
    std::int32_t reserved12[26]{};
    std::int32_t toolkitWindow = 0;
    std::int32_t reserved120[2]{};
};
SDK_LAYOUT(ContainerCreation, 128);
SDK_OFFSET(ContainerCreation, name, 8);
SDK_OFFSET(ContainerCreation, toolkitWindow, 116);

/// The data of the "http-complete" and "http-error" events.
struct DownloadNotice {
    Text source = nullptr;
    Text localPath = nullptr;
    std::int32_t reserved8[2]{};
    std::int32_t failed = 0;  ///< `talk` acts only on 0
};
SDK_LAYOUT(DownloadNotice, 20);
SDK_OFFSET(DownloadNotice, failed, 16);

/// The argument of "setSlide" and "setSlideByFile".
struct SlideRequest {
    Text first = nullptr;     ///< a slide name, or a file path for "setSlideByFile"
    Text second = nullptr;    ///< replaces the first after `delay` ms
    std::int32_t delay = 0;   ///< 0 for never
    std::int32_t byFile = 0;  ///< 1 for "setSlideByFile"
};
SDK_LAYOUT(SlideRequest, 16);

/// The argument of "setTextStruct": a text that falls back after a time.
struct TimedText {
    Text text = nullptr;
    Text fallback = nullptr;
    std::int32_t delay = 0;  ///< milliseconds
};
SDK_LAYOUT(TimedText, 12);

/// The context of an "onTimer" registration and the argument of "stopTimer".
struct TimerRegistration {
    std::int32_t interval = 0;  ///< milliseconds
    std::int32_t timerId = 0;
    std::int32_t repeat = 0;
    void* userData = nullptr;  ///< the timer callback's context
};
SDK_LAYOUT(TimerRegistration, 16);

/// The argument of "addMenuItem" on a window's "menu" control.
struct MenuBarEntry {
    Text label = nullptr;
    void* node = nullptr;         ///< a `MenuNode` the toolkit copies during the call
    std::int32_t placement = -1;  ///< -1 the window's own entries, 2 a medium's
    std::int32_t reserved[2]{};
};
SDK_LAYOUT(MenuBarEntry, 20);

/// The argument of "initMenu": a menu root shown as a popup at a screen point (a rich-text
/// control's link or edit menu).
struct PopupMenuRequest {
    void* root = nullptr;  ///< a `MenuNode` whose "menu-open" gives the entries
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t fromDisplay = 0;  ///< 1 for the display and its link menu, 0 for the edit box
};
SDK_LAYOUT(PopupMenuRequest, 16);
SDK_OFFSET(PopupMenuRequest, x, 4);
SDK_OFFSET(PopupMenuRequest, fromDisplay, 12);

/// The argument of "oneTimeWindow": a notice the user can turn off for good.
struct OneTimeWindowRecord {
    char title[255]{};
    char text[2048]{};
    char button[255]{};
    char keyName[255]{};
    char settingsPath[260]{};
    char padding[3]{};
    std::int32_t reserved3076 = 1;  ///< every sender writes 1
    std::int32_t reserved3080 = 0;
    WindowHandle owner = nullptr;
};
SDK_LAYOUT(OneTimeWindowRecord, 3088);
SDK_OFFSET(OneTimeWindowRecord, text, 255);
SDK_OFFSET(OneTimeWindowRecord, button, 2303);
SDK_OFFSET(OneTimeWindowRecord, keyName, 2558);
SDK_OFFSET(OneTimeWindowRecord, settingsPath, 2813);
SDK_OFFSET(OneTimeWindowRecord, reserved3076, 3076);
SDK_OFFSET(OneTimeWindowRecord, owner, 3084);

/// What a medium lets an edit box format, and its lock.
struct EditCapabilities {
    std::int32_t wholeText = 0;  ///< every style applies to the whole message
    std::int32_t bold = 0;
    std::int32_t italic = 0;
    std::int32_t underline = 0;
    std::int32_t reserved4 = 0;
    std::int32_t sizes = 0;
    std::int32_t backColour = 0;
    std::int32_t textColour = 0;
    std::int32_t reserved8 = 0;
    std::int32_t pictures = 0;
    std::int32_t pictureAllowance = 0;  ///< 0 none; -1 keeps the stored value; read only with `pictures`
    std::int32_t reserved11 = 0;
    std::int32_t lock = 0;    ///< 1 lock, 0 unlock, -1 unchanged
    Text lockText = nullptr;  ///< null for the default text
};
SDK_LAYOUT(EditCapabilities, 56);
SDK_OFFSET(EditCapabilities, lock, 48);
SDK_OFFSET(EditCapabilities, lockText, 52);

}  // namespace sdk
