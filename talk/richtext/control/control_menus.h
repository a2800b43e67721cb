#pragma once
/// The context menus of a rich-text control as data: the link menu of a web link or a picture,
/// and the edit box's menu with each item enabled by what the medium and the clipboard allow.
/// The window shows them through its host, which hands the chosen command back to the control.

#include <string>
#include <vector>

#include "richtext/edit/edit_text.h"

namespace richtext {

/// Command ids of the control's menus; the window's own menu uses the same numbers.
enum MenuCommand : int {
    kCommandLinkOpen = 40012,
    kCommandLinkCopy = 40013,
    kCommandLinkOpenNew = 40014,
    kCommandChooseFont = 40018,
    kCommandDefaultFont = 40019,
    kCommandBold = 40030,
    kCommandItalics = 40031,
    kCommandPaste = 40032,
    kCommandPasteSpecial = 40033,
    kCommandCut = 40034,
    kCommandDelete = 40035,
    kCommandClearAll = 40036,
    kCommandCopy = 40037,
    kCommandSelectAll = 40039,
    kCommandUnderline = 40040,
    kCommandInsertPicture = 40041,
    kCommandForeground = 40043,
    kCommandBackground = 40044,
    kCommandSmaller = 40050,
    kCommandNormalSize = 40051,
    kCommandLarger = 40052,
    kCommandSaveImage = 40074,
};

enum class MenuItemKind { Command, Separator, Submenu };

struct ContextMenuItem {
    MenuItemKind kind = MenuItemKind::Command;
    int command = 0;
    std::string name;  ///< also the item's icon in the skin
    std::string text;
    bool enabled = true;
    std::vector<ContextMenuItem> children;
};

using ContextMenu = std::vector<ContextMenuItem>;

/// "web": open, open new, copy, separator; "image": save, separator; any other kind: none.
ContextMenu linkMenu(std::string_view zoneKind);

/// What the clipboard holds when the edit menu opens.
struct ClipboardOffer {
    bool text = false;  ///< "AOLMAIL", plain or OEM text
    bool html = false;  ///< "HTML Format"
};

ContextMenu editMenu(const EditCapabilities& capabilities, bool hasSelection, ClipboardOffer clipboard);

}  // namespace richtext
