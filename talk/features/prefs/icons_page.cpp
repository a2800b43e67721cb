/*
 * Keeps the picture buttons and the preview in step with the user's own icon for the chosen
 * connection, or for all of them while the box for one icon is checked. showPicture reads the file
 * name from the settings and runs again when the box or the connection changes. Browse and Clear
 * go through setPicture, which changes the icon at once, so storeIcons has only the buddy icon
 * options left to write.
 */
#include "talk/features/prefs/icons_page.h"

#include "talk/features/prefs/page_control_ids.h"

namespace talk::prefs {
namespace {

// The combo index is a position in page.state->connections, so both must come from the same list.
// The pointer goes into that vector and is good until fillIcons replaces it. No selection or an
// empty list gives null.
const ConnectionChoice* chosenConnection(PageContext& page) {
    const int index = page.controls.selected(ICONS_CONNECTION);
    const auto& choices = page.state->connections;
    return index >= 0 && static_cast<std::size_t>(index) < choices.size()
               ? &choices[static_cast<std::size_t>(index)]
               : nullptr;
}

void setPreview(PageContext& page, std::string file) {
    page.state->preview = std::move(file);
    page.controls.repaint();
}

/// The picture of the connection on screen, or disabled picture buttons without one.
void showPicture(PageContext& page) {
    const std::optional<IconKey> key =
        iconKey(page.services->ownIcons(), page.controls.checked(ICONS_ONE_FOR_ALL), chosenConnection(page));
    if (!key) {
        page.controls.enable(ICONS_BROWSE, false);
        page.controls.enable(ICONS_CLEAR, false);
        setPreview(page, {});
        return;
    }
    const std::string file = iconRecord(page.settings, *key).fileName;
    page.controls.enable(ICONS_BROWSE, true);
    // Clearing needs a file to clear, while browsing is open as soon as there is a key.
    page.controls.enable(ICONS_CLEAR, !file.empty());
    setPreview(page, file);
}

void enableConnectionChoice(PageContext& page) {
    const bool perConnection = !page.controls.checked(ICONS_ONE_FOR_ALL);
    page.controls.enable(ICONS_CONNECTION, perConnection);
    page.controls.enable(ICONS_CONNECTION_LABEL, perConnection);
}

void setPicture(PageContext& page, const std::string& file) {
    // When setOwnIcon reports false, the button and the preview keep showing the old picture.
    if (!setOwnIcon(page.settings, page.services->ownIcons(), page.controls.checked(ICONS_ONE_FOR_ALL),
                    chosenConnection(page), file)) {
        return;
    }
    page.controls.enable(ICONS_CLEAR, !file.empty());
    setPreview(page, file);
}

void browse(PageContext& page) {
    const std::optional<std::string> file =
        page.pickers->chooseFile("Images (*.jpg,*.gif,*.bmp,*.ico)", "*.jpg;*.gif;*.bmp;*.ico");
    if (!file) {
        return;
    }
    // The size is checked before anything is stored. A file that is too large brings a message, an
    // unreadable one is dropped silently, and both keep the present picture.
    switch (checkChosenIcon(page.services->ownIcons().fileSize(*file))) {
        case IconCheck::accepted:
            setPicture(page, *file);
            break;
        case IconCheck::tooLarge:
            page.pickers->message("The file size must be less than 7k", "Please select another file");
            break;
        case IconCheck::unreadable:
            break;
    }
}

}  // namespace

void fillIcons(PageContext& page) {
    fillBuddyIconOptions(page);
    page.state->connections = connectionChoices(page.services->ownIcons());
    std::vector<std::string> texts;
    for (const ConnectionChoice& choice : page.state->connections) {
        texts.push_back(choice.text);
    }
    page.controls.setItems(ICONS_CONNECTION, texts);
    page.controls.select(ICONS_CONNECTION, 0);
    enableConnectionChoice(page);
    showPicture(page);
}

void clickIcons(PageContext& page, int control) {
    clickBuddyIconOptions(page, control);
    switch (control) {
        case ICONS_ONE_FOR_ALL:
            enableConnectionChoice(page);
            showPicture(page);
            break;
        case ICONS_BROWSE:
            browse(page);
            break;
        case ICONS_CLEAR:
            // An empty name stands for no picture, which also makes setPicture disable the Clear
            // button.
            setPicture(page, {});
            break;
        case ICONS_GET_MORE:
            page.pickers->openAddress(kMoreBuddyIconsAddress);
            break;
        default:
            break;
    }
}

void selectIcons(PageContext& page, int control) {
    if (control == ICONS_CONNECTION) {
        showPicture(page);
    }
}

void storeIcons(PageContext& page) {
    storeBuddyIconOptions(page);
}

}  // namespace talk::prefs
