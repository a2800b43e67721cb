/*
 * Checks what is handed to the contact list for a transfer, without a list behind it: the entry
 * with its two menus, the group entry, the update for a shown or hidden window, and the choice a
 * click makes. Each test builds what it needs itself, so no state is shared between them. The
 * menus are built before the entry, because the entry's handler carries a pointer to the session's
 * running menu.
 */
#include "talk/features/transfer/list_entry.h"

#include <gtest/gtest.h>

#include "sdk/menu_events.h"
#include "talk/features/transfer/transfer_session.h"

namespace {

using namespace talk::transfer;

// Menu nodes own their cookie through the data pointer. It is deleted on the destroy event alone;
// any other event leaves it in place.
std::intptr_t SDK_CALL freeCookie(std::intptr_t, std::intptr_t, const char* event, sdk::MenuNode*,
                                  void* data) {
    if (sdk::menuEventNamed(event) == sdk::MenuEvent::destroy) {
        delete static_cast<sdk::MenuCookie*>(data);
    }
    return 0;
}

TransferSession sessionFor(const char* path) {
    // Zeroed first, so both size and progress are 0 and the entry text begins with "(0%)".
    sdk::TransferRecord record{};
    record.incoming = 1;
    record.remoteNick = "bob";
    record.path = path;
    record.medium = "IRC";
    return TransferSession(record, 0);
}

TEST(TransferListEntry, EntriesAndTheirMenus) {
    TransferSession session = sessionFor("C:\\dl\\a.bin");
    buildTransferMenus(session, freeCookie);
    EXPECT_EQ(session.listEntryText(), "(0%) bob - a.bin");
    const std::string text = session.listEntryText();
    EntryItem entry = transferAddItem(session, 7, text);
    EXPECT_EQ(entry.item.parent, 7);
    EXPECT_EQ(entry.item.entryId, -1);
    EXPECT_EQ(entry.item.owner, &session);
    EXPECT_STREQ(entry.item.stateName, "FileTransfer");
    EXPECT_EQ(entry.item.folder, 0);
    EXPECT_EQ(entry.item.imageSet->count, 3);
    EXPECT_STREQ(entry.item.imageSet->imageNames[2], "file_pending");
    EXPECT_STREQ(entry.item.buttonSet->imageNames[0], "minimize");
    EXPECT_STREQ(entry.item.buttonSet->stateNames[1], "hover");
    EXPECT_EQ(entry.item.handler.menu, session.runningMenu.get());

    ASSERT_EQ(sdk::menuLength(session.runningMenu.get()), 1u);
    EXPECT_STREQ(session.runningMenu->text, "Close File Transfer");
    const sdk::MenuNode* done = session.doneMenu.get();
    ASSERT_EQ(sdk::menuLength(done), 3u);
    EXPECT_STREQ(done->text, "Execute");
    EXPECT_STREQ(done->next->text, "Open Folder");
    EXPECT_EQ(static_cast<sdk::MenuCookie*>(done->next->data)->command, kCommandOpenFolder);
    EXPECT_EQ(static_cast<sdk::MenuCookie*>(done->next->data)->context, &session);

    EntryItem group = groupAddItem();
    EXPECT_STREQ(group.item.text, "File Transfers");
    EXPECT_EQ(group.item.folder, 1);
    EXPECT_EQ(group.item.buttonSet, nullptr);
}

TEST(TransferListEntry, ShownAndHiddenUpdatesPointAtAZeroedStateSet) {
    const EntryItem shown = windowShownUpdate(12, true);
    EXPECT_EQ(shown.item.entryId, 12);
    EXPECT_EQ(shown.item.position, sdk::kStateSetsChange);
    EXPECT_EQ(shown.item.changedSet, sdk::kButtonSetChanged);
    ASSERT_NE(shown.item.buttonSet, nullptr);
    // -1 stands for shown and 0 for hidden; the count and image names stay zero, so the set
    // carries nothing but the state.
    EXPECT_EQ(shown.item.buttonSet->shownState, -1);
    EXPECT_EQ(shown.item.buttonSet->count, 0);
    EXPECT_EQ(shown.item.buttonSet->imageNames, nullptr);
    EXPECT_EQ(windowShownUpdate(12, false).item.buttonSet->shownState, 0);
}

TEST(TransferListEntry, AClickOpensTheWindowThatWaits) {
    TransferSession session = sessionFor("a");
    EXPECT_EQ(entryClick(session), EntryClick::nothing);
    // Windows are added without clearing the earlier ones, so each step also checks precedence:
    // accept before send, send before status.
    session.statusWindow = 4;
    EXPECT_EQ(entryClick(session), EntryClick::toggleStatus);
    session.sendWindow = 5;
    EXPECT_EQ(entryClick(session), EntryClick::showSend);
    session.acceptWindow = 6;
    EXPECT_EQ(entryClick(session), EntryClick::showAccept);
}

}  // namespace
