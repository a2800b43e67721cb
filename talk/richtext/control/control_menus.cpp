/*
 * Builds the two context menus as nested lists of plain items, without touching any window. Three
 * small helpers make a command, a separator or a submenu, and the two builders combine them, so
 * the menu order is the order in the braces. The link menu is chosen by the kind of zone, while
 * the edit menu has a fixed layout in which only the enabled flags vary with the arguments.
 * Nothing is kept between calls.
 */
#include "richtext/control/control_menus.h"

#include "base/ascii.h"

namespace richtext {
namespace {

ContextMenuItem command(int id, const char* name, const char* text, bool enabled = true) {
    return {.kind = MenuItemKind::Command, .command = id, .name = name, .text = text, .enabled = enabled};
}

// The command id stays at its default of 0, which none of the menu command ids uses.
ContextMenuItem separator() {
    return {.kind = MenuItemKind::Separator};
}

ContextMenuItem submenu(const char* text, std::vector<ContextMenuItem> children) {
    return {.kind = MenuItemKind::Submenu, .text = text, .children = std::move(children)};
}

}  // namespace

// The kind is compared without regard to case, so "WEB" gets the same menu as "web". A non-empty
// result ends in a separator, which divides these items from whatever is put after them.
ContextMenu linkMenu(std::string_view zoneKind) {
    if (base::equalsFolded(zoneKind, "web")) {
        return {command(kCommandLinkOpen, "link-open", "Open in Browser"),
                command(kCommandLinkOpenNew, "link-open-new", "Open in a New Browser"),
                command(kCommandLinkCopy, "link-copy", "Copy Link Location"), separator()};
    }
    if (base::equalsFolded(zoneKind, "image")) {
        return {command(kCommandSaveImage, "image-save", "Save Image As..."), separator()};
    }
    // An empty menu tells the caller that this kind of zone offers nothing here.
    return {};
}

ContextMenu editMenu(const EditCapabilities& can, bool hasSelection, ClipboardOffer clipboard) {
    // An allowance of 0 greys the item even where the medium can show pictures; a value other than
    // 0, negative ones included, leaves it enabled.
    const bool pictures = can.pictures && can.pictureAllowance != 0;
    // Items are greyed, not left out, so each one keeps its place whatever the medium allows.
    // Select All and Clear All take the default and stay enabled even with no selection.
    return {
        submenu("Insert",
                {command(kCommandInsertPicture, "edit-insert-picture", "Insert Picture...", pictures)}),
        submenu("Formatting",
                {command(kCommandBold, "edit-formatting-bold", "Bold", can.bold),
                 command(kCommandItalics, "edit-formatting-italics", "Italics", can.italic),
                 command(kCommandUnderline, "edit-formatting-underline", "Underline", can.underline),
                 submenu("Color", {command(kCommandForeground, "edit-formatting-color-foreground",
                                           "Foreground Color", can.textColour),
                                   command(kCommandBackground, "edit-formatting-color-background",
                                           "Background Color", can.backColour)}),
                 submenu("Font Size",
                         {command(kCommandSmaller, "edit-formatting-font-smaller", "Smaller", can.sizes),
                          command(kCommandNormalSize, "edit-formatting-font-normal", "Normal", can.sizes),
                          command(kCommandLarger, "edit-formatting-font-larger", "Larger", can.sizes)})}),
        separator(),
        command(kCommandCut, "edit-cut", "Cut", hasSelection),
        command(kCommandCopy, "edit-copy", "Copy", hasSelection),
        command(kCommandPaste, "edit-paste", "Paste", clipboard.text),
        command(kCommandPasteSpecial, "edit-paste-special", "Paste Special", clipboard.html),
        command(kCommandDelete, "edit-delete", "Delete", hasSelection),
        separator(),
        command(kCommandSelectAll, "edit-select-all", "Select All"),
        command(kCommandClearAll, "edit-clear-all", "Clear All"),
    };
}

}  // namespace richtext
