#pragma once
/// Skinned windows made from the skin's templates: native controls where Windows has them, the
/// plug-ins' own control types elsewhere, handlers for window and control events, timers and
/// menus. One toolkit per process; its function table reaches it through `Toolkit::instance`.

#include "host/toolkit/skin_template.h"
#include "host/xml/xml_tree.h"
#include "sdk/menu_node.h"
#include "sdk/toolkit_table.h"
#include "sdk/window_records.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

using sdk::ControlCreation;
using sdk::ControlDescription;
using sdk::CreatedWindow;
using sdk::MenuBarEntry;
using sdk::MenuKind;
using sdk::MenuNode;
using sdk::SlideRequest;
using sdk::TimerRegistration;
using sdk::ToolkitCallback;
using sdk::ToolkitTable;
using sdk::WindowDescription;

class Toolkit {
public:
    static Toolkit& instance();

    /// The skin file's tree and templates; the tree answers "getControl".
    void setSkin(XmlTree* tree, const SkinTemplates* templates, HINSTANCE module);
    const ToolkitTable* table() const { return &table_; }
    /// The skin's folder, ending in a backslash: sounds, pictures, and settings of one-time notices.
    void setSkinFolder(std::string folder) { skinFolder_ = std::move(folder); }
    /// Asks the list component for a new list id (for "list" and "channels" controls).
    void setListFactory(std::function<int(HWND)> factory) { listFactory_ = std::move(factory); }
    /// The native window of a list, made by the list component.
    void setListWindowMaker(std::function<HWND(int listId, HWND parent)> maker) {
        listWindowMaker_ = std::move(maker);
    }

    /// Raises an event of a window (or of all windows for -1); the first non-zero answer wins.
    std::intptr_t raise(int window, const char* control, const char* event, std::intptr_t data);
    /// Runs the notices that must follow a plug-in's call ("onWindowDestroyed").
    void settle();
    /// Ctrl+Tab and Ctrl+Shift+Tab inside a container choose its next or previous tab; true when
    /// the key was taken.
    bool switchesTab(const MSG& message);
    /// Shows a menu chain at a screen point for the window and runs the choice; a chosen item
    /// without a callback is the caller's: the answer is its id word, else -1.
    int showMenu(HWND owner, MenuNode* chain, POINT at);

    CreatedWindow* createWindow(CreatedWindow* answer, const WindowDescription& record);
    std::intptr_t send(int window, const char* control, const char* verb, std::intptr_t argument);
    std::intptr_t registerHandler(int window, const char* control, const char* event,
                                  ToolkitCallback callback, void* context, std::intptr_t previous);
    std::intptr_t registerControlType(const char* type, int flag, ToolkitCallback callback, void* context);
    void unregisterHandler(std::intptr_t handle);

    /// A plug-in's library is about to be freed: its controls are cleaned up (their places kept),
    /// and its control types, handlers and timers forgotten.
    void forgetModule(HMODULE module);
    /// Makes the controls that `forgetModule` emptied again, once their type is registered anew.
    void remakePluginControls();

    struct Control;
    struct Window;

    LRESULT windowProcedure(Window& window, UINT message, WPARAM wParam, LPARAM lParam);
    /// The mouse pressed a push button of the window, or let it go (on the button or elsewhere). A
    /// button whose push is listened for raises it at once, so that what it starts lasts the hold.
    void buttonHeld(int window, HWND button, bool down);

private:
    Toolkit();
    struct Handler {
        std::intptr_t chain;
        int window;
        std::string control;
        std::string event;
        ToolkitCallback callback;
        void* context;
        bool live = true;
    };
    struct ControlType {
        int flag;
        ToolkitCallback callback;
        void* context;
    };

    Window* find(int id);
    /// The ids of the live windows, for walks during which a plug-in may make or kill windows.
    std::vector<int> windowIds() const;
    /// Asks the control's plug-in type to make it ("create").
    void makePluginControl(Window& window, Control& control);
    /// Whether a handler waits for this event of the window's control.
    bool listens(int window, const std::string& control, const char* event) const;
    Control* findControl(Window& window, const char* name);
    void addControl(Window& window, const ControlTemplate& spec);
    void layout(Window& window);
    void destroyWindow(Window& window);
    /// The verbs of "sendControlMessage": a table of small functions, looked up by folded name
    /// (toolkit_verbs.cpp).
    struct Verbs;
    /// What a container does in place of a window it holds, for the verbs that reach it.
    enum class HeldVerb {
        none,
        bringToFront,
        setVisible,
        setMinimize,
        isVisible,
        toggleMinimize,
        toggleVisible,
        setText,
        flashWindow,
        setAlwaysOnTop,
        setResizing
    };
    std::intptr_t verb(Window* window, Control* control, std::string_view verb, std::intptr_t argument);
    /// A file of the skin folder with that name and one of the extensions, or null; the text lives
    /// as long as the toolkit.
    const char* skinFile(const std::string& name, std::initializer_list<const char*> extensions);
    void setSlide(Window& window, Control& control, const SlideRequest& slide);
    // Containers: windows that hold message windows as tabs (containers.cpp).
    Window* findContainer(const std::string& name);
    Window* makeContainer(const std::string& name, HWND first);
    /// Moves a window into the named container (made when missing) or, for an empty name or
    /// "desktop", onto the desktop; says so with "onContainerChange" when asked to.
    void placeWindow(Window& window, const std::string& containerName, bool announce);
    void enterContainer(Window& window, Window& container);
    void leaveContainer(Window& window, bool show);
    void layoutContainer(Window& container);
    void selectMember(Window& container, int memberId);
    void closeContainer(Window& container);
    /// Raises "onActivate" and "onFocus" on the container's chosen window.
    void activateChosen(Window& container);
    /// The window that shows a window's menu bar: its container while it is held.
    HWND menuFrame(const Window& window);
    /// A held window has gone: its tab goes, and an empty container with it.
    void forgetMember(Window& window);
    /// The container stops showing the held window's menu bar, if it shows it.
    void takeMenuFrom(Window& container, const Window& window);
    /// A verb on a window that a container holds, where it acts on the container; none elsewhere.
    std::optional<std::intptr_t> heldWindowVerb(Window& window, Window& holder, HeldVerb verb,
                                                std::intptr_t argument);
    LRESULT containerProcedure(Window& container, UINT message, WPARAM wParam, LPARAM lParam);
    void drawSlide(const Control& control, const DRAWITEMSTRUCT& item);
    void drawIconButton(const Control& control, const DRAWITEMSTRUCT& item);
    /// Styles a control that a plug-in makes by the skin's template it names.
    void applyControlTemplate(const char* templateName, ControlTemplate& spec) const;
    /// Gives a control the tooltip text (an empty text removes it).
    void applyTooltip(Window& window, Control& control);

    ToolkitTable table_{};
    XmlTree* tree_ = nullptr;
    const SkinTemplates* templates_ = nullptr;
    HINSTANCE module_ = nullptr;
    std::vector<std::unique_ptr<Window>> windows_;
    std::vector<Handler> handlers_;
    bool deadHandlers_ = false;  ///< some handler was unregistered since the last settle
    std::map<std::string, ControlType, std::less<>> types_;
    std::vector<int> destroyedPending_;
    std::function<int(HWND)> listFactory_;
    std::function<HWND(int, HWND)> listWindowMaker_;
    int nextWindowId_ = 1;
    std::intptr_t nextChain_ = 1;
    int raiseDepth_ = 0;
    bool switchingTabs_ = false;  ///< a container shows another tab: no "onShow"/"onHide"
    win32::Font font_;
    CreatedWindow lastAnswer_{};
    std::string skinFolder_;
    std::map<std::string, std::string, std::less<>> skinFiles_;
};

}  // namespace host
