/*
 * Drives a FileTransferManager through whole transfers and reads back what it did. Requests to the
 * medium and the contact list end in RecordingPort; windows, dialogs, files and the clock come
 * from RecordingHost. A test scripts the answers, calls the manager or feeds it events, then
 * compares the logs. Two hooks, duringDialog and duringReply, call back into the manager while one
 * of its own calls is still running. The fixture is built afresh for each test, so transfer
 * numbers start at 0, window ids at 1 and list ids at 100.
 */
#include "talk/features/transfer/transfer_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "base/ascii.h"
#include "sdk/list_protocol.h"

namespace {

using namespace talk::transfer;

/// What the medium and the contact list were asked, and their answers.
class RecordingPort : public sdk::RequestPort {
public:
    // The fields are copied out of the record, because its path is a bare pointer that may not
    // outlive the request. A null path is kept as an empty string.
    struct Reply {
        std::int32_t transferId;
        std::int32_t accepted;
        std::int32_t resume;
        std::uint32_t resumeOffset;
        std::uint32_t fileSize;
        std::string path;
        std::uint32_t fileSizeHigh;
    };

    // The block is untyped, so the target and then the code decide what it is cast to: a
    // ListRequest for the list, and a record, an event or a query for the three medium codes
    // handled here. Other codes leave no trace and get 0.
    std::intptr_t request(sdk::Component target, std::int32_t code, std::int32_t, void* block) override {
        if (target == sdk::Component::list) {
            return listRequest(code, *static_cast<sdk::ListRequest*>(block));
        }
        if (code == static_cast<std::int32_t>(sdk::ConnectCode::transferReply)) {
            const auto& record = *static_cast<sdk::TransferRecord*>(block);
            replies.push_back(Reply{record.transferId, record.accepted, record.resume, record.resumeOffset,
                                    record.fileSize, record.path ? record.path : "", record.fileSizeHigh});
            // Runs after the reply is recorded but before the manager gets control back, so the
            // hook can feed events to a manager that is still in the middle of accepting.
            if (duringReply) {
                duringReply(record.transferId);
            }
        } else if (code == static_cast<std::int32_t>(sdk::ConnectCode::transferCancel)) {
            cancels.push_back(static_cast<sdk::TransferEvent*>(block)->transferId);
        } else if (code == static_cast<std::int32_t>(sdk::ConnectCode::transferQuery)) {
            auto& query = *static_cast<sdk::TransferQuery*>(block);
            ++queries;
            // Without a scripted result the block stays as the manager filled it, which is how a
            // query that no medium answers looks to the caller. Only the counter tells that it was
            // made.
            if (queryResult) {
                query.result = *queryResult;
                query.answer = queryAnswer;
            }
        }
        return 0;
    }

    std::vector<Reply> replies;
    std::vector<std::int32_t> cancels;
    int queries = 0;
    std::optional<std::int32_t> queryResult;
    std::int32_t queryAnswer = 0;
    std::function<void(std::int32_t)> duringReply;
    std::map<std::int32_t, std::string> entries;  ///< live entry ids and their texts
    std::map<std::int32_t, std::int32_t> parents;
    std::vector<std::int32_t> groupsAdded;
    std::vector<std::string> updates;

private:
    std::intptr_t listRequest(std::int32_t code, const sdk::ListRequest& request) {
        // This question is told apart by the request code, before the operation is looked at. With
        // entry 101 as the only child of group 100 the answer is 1, and after 101 is removed it is
        // 0, which lets the manager see that the group is empty.
        if (code == static_cast<std::int32_t>(sdk::ListCode::countChildren)) {
            const auto& item = *reinterpret_cast<const sdk::ListItem*>(request.argument);
            return std::count_if(parents.begin(), parents.end(),
                                 [&](auto& p) { return p.second == item.entryId; });
        }
        switch (static_cast<sdk::ListOperation>(request.operation)) {
            case sdk::ListOperation::add: {
                const auto& item = *reinterpret_cast<const sdk::ListItem*>(request.argument);
                // Ids only go up and are not reused, so the last key in entries is the newest live
                // entry, and a group added again gets a different id.
                const std::int32_t id = nextId_++;
                entries[id] = item.text;
                parents[id] = item.parent;
                if (item.folder) {
                    groupsAdded.push_back(id);
                }
                return id;
            }
            case sdk::ListOperation::update: {
                const auto& item = *reinterpret_cast<const sdk::ListItem*>(request.argument);
                // The order of these checks decides how an update is logged: exactly the text flag
                // first, then a menu swap, then a button set. Only the first also changes entries.
                // An update that fits none of them is not logged.
                if (item.changeMask == sdk::kChangeText) {
                    entries[item.entryId] = item.text;
                    updates.push_back("text " + std::string(item.text));
                } else if (item.updateMask == sdk::kUpdateMenu) {
                    updates.push_back("menu " + std::string(item.handler.menu->text));
                } else if (item.buttonSet != nullptr) {
                    updates.push_back("shown " + std::to_string(item.buttonSet->shownState));
                }
                return 0;
            }
            case sdk::ListOperation::remove: {
                // For a removal the argument points at a bare id, not at a ListItem as for add and
                // update.
                const std::int32_t id = *reinterpret_cast<const std::int32_t*>(request.argument);
                entries.erase(id);
                parents.erase(id);
                return 0;
            }
            default:
                return 0;
        }
    }
    std::int32_t nextId_ = 100;
};

/// The host's windows and dialogs as a record of calls, with scripted dialog answers.
class RecordingHost : public TransferHost {
public:
    int openAcceptWindow(const TransferSession&) override { return open("accept"); }
    int openSendWindow(const TransferSession&) override { return open("send"); }
    int openStatusWindow(const TransferSession&, bool visible) override {
        return open(visible ? "status" : "status hidden");
    }
    void showWindow(int window) override { calls.push_back("show " + std::to_string(window)); }
    void hideWindow(int window) override { calls.push_back("hide " + std::to_string(window)); }
    void toggleMinimize(int window) override { calls.push_back("toggle " + std::to_string(window)); }
    void killWindow(int window) override {
        calls.push_back("kill " + std::to_string(window));
        // The recorded state goes with the window, so a control read after the kill comes out
        // empty instead of showing its last text.
        controls.erase(window);
    }
    void updateControls(int window, const ControlUpdates& updates) override {
        // Updates are applied in the order given, so the last one for a control wins. Enable and
        // disable touch only the flag; any other verb is recorded as a new text.
        for (const ControlUpdate& update : updates) {
            auto& control = controls[window][update.control];
            if (update.verb == ControlVerb::enable || update.verb == ControlVerb::disable) {
                control.enabled = update.verb == ControlVerb::enable;
            } else {
                control.text = update.text;
            }
        }
    }
    std::string sendWindowText(int, std::string_view control) override {
        // A control the test has not scripted reads as empty.
        return sendTexts[std::string(control)];
    }
    std::optional<std::string> chooseFileToSend() override { return fileToSend; }
    SaveChoice chooseSaveFile(const TransferSession& session, std::string_view proposed) override {
        proposals.emplace_back(proposed);
        // Plays the time in which the dialog is open. The hook may close the very transfer being
        // asked about, so session must not be used after it has run.
        if (duringDialog) {
            duringDialog(session.number);
        }
        return saveChoice;
    }
    bool askDifferentLocation() override { return false; }
    std::optional<std::string> chooseFolder(const std::string&) override { return std::nullopt; }
    void shellOpen(const std::string& program, const std::string& parameters) override {
        calls.push_back("shell " + program + " " + parameters);
    }
    std::optional<std::uint64_t> fileSize(const std::string& path) override {
        // A path that is not in files yields no size, which is how a test plays a file that cannot
        // be read.
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }
    bool makeFolder(const std::string& path) override {
        folders.push_back(path);
        return true;
    }
    std::intptr_t queueAlert(std::int32_t number, const std::string& text) override {
        calls.push_back("alert " + std::to_string(number) + " " + text);
        // A fixed handle, so the log shows whether the manager hands the same one back to
        // cancelAlert.
        return 55;
    }
    void cancelAlert(std::intptr_t alert) override {
        calls.push_back("cancel alert " + std::to_string(alert));
    }
    std::optional<bool> aimMode(std::string_view) override { return aim; }
    std::optional<std::string> ownNick(std::string_view, std::int32_t) override { return "me"; }
    // Time stands still until a test moves clock, which makes the rates exact. The local time
    // below does not depend on it and is 13:07 throughout.
    std::int64_t now() override { return clock; }
    TimeOfDay localTime(std::int64_t) override { return {13, 7}; }

    struct Control {
        std::string text;
        std::optional<bool> enabled;
    };
    // Looking up a missing control creates it, so one that was never updated reads as an empty
    // text and its enabled flag as no value. Comparing that flag with false therefore proves that
    // the control was really disabled.
    std::string text(int window, const std::string& control) { return controls[window][control].text; }
    std::optional<bool> enabled(int window, const std::string& control) {
        return controls[window][control].enabled;
    }

    std::vector<std::string> calls;
    std::vector<std::string> windows;
    std::map<int, std::map<std::string, Control>> controls;
    std::map<std::string, std::string> sendTexts;
    std::map<std::string, std::uint64_t> files;
    std::vector<std::string> folders;
    std::vector<std::string> proposals;
    std::optional<std::string> fileToSend;
    SaveChoice saveChoice;
    std::function<void(std::int32_t)> duringDialog;
    std::optional<bool> aim = true;
    std::int64_t clock = 1000;

private:
    int open(const char* kind) {
        windows.push_back(kind);
        // The id is the count of windows opened so far. Killing a window does not lower it, so an
        // id is not given out twice; an accept window followed by a status window gets 1 and 2.
        const int id = static_cast<int>(windows.size());
        controls[id];
        return id;
    }
};

class TransferManagerTest : public ::testing::Test {
protected:
    TransferSettings defaults() {
        TransferSettings settings;
        settings.directory = "C:\\cfg\\downloads";
        return settings;
    }

    // The record keeps bare pointers, so name must outlive it. The manager writes its answer into
    // the same record, which is why the tests pass a named variable and inspect it afterwards.
    sdk::TransferRecord offer(const char* name = "a.bin", std::uint32_t size = 1234567) {
        sdk::TransferRecord record{};
        record.connectionId = 1;
        record.incoming = 1;
        record.resumeSupported = 1;
        record.askOrPick = 1;
        record.medium = "IRC";
        record.fileSize = size;
        record.localNick = "me";
        record.remoteNick = "bob";
        record.path = name;
        return record;
    }

    // For progress, delta is the number of bytes since the previous event, not a running total.
    sdk::TransferEvent event(std::int32_t number, const char* kind, const char* text = nullptr,
                             std::int32_t delta = 0) {
        return sdk::TransferEvent{1, number, "IRC", kind, text, delta};
    }

    RecordingHost host;
    RecordingPort port;
    TransferSettings chosen = defaults();  ///< what the preference page holds now
    // Declared last because it is given host and port, and its callback reads chosen. Members are
    // destroyed in reverse order, so all three outlive the manager. The callback returns a copy of
    // chosen as it is at the time of the call.
    FileTransferManager manager{host, port, [this] { return chosen; }, 3};
};

TEST_F(TransferManagerTest, AnOfferIsAskedAcceptedAndCompleted) {
    sdk::TransferRecord record = offer();
    const std::int32_t number = manager.addTransfer(record);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(record.transferId, 0);
    // Not a refusal yet: the user has still to decide, and the real answer goes out later as a
    // transferReply request.
    EXPECT_EQ(record.accepted, 0);
    EXPECT_EQ(host.windows, (std::vector<std::string>{"accept"}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"show 1"})) << "AIM mode shows the window at once";
    ASSERT_EQ(port.groupsAdded.size(), 1u);
    EXPECT_EQ(port.entries[port.groupsAdded[0]], "File Transfers");
    // The group is added first, since the transfer's entry needs its id as parent. The highest id
    // is therefore the transfer.
    EXPECT_EQ(port.entries.rbegin()->second, "(0%) bob - a.bin");
    // Folders are made from the outside in, one level per call, and already when the offer
    // arrives, before anyone has accepted it.
    EXPECT_EQ(host.folders, (std::vector<std::string>{"C:\\cfg\\downloads\\", "C:\\cfg\\downloads\\IRC\\",
                                                      "C:\\cfg\\downloads\\IRC\\me\\"}));

    host.saveChoice = {SaveChoice::Outcome::chosen, "C:\\cfg\\downloads\\IRC\\me\\a.bin", false};
    manager.acceptTransfer(number);
    EXPECT_EQ(host.proposals, (std::vector<std::string>{"C:\\cfg\\downloads\\IRC\\me\\a.bin"}));
    ASSERT_EQ(port.replies.size(), 1u);
    EXPECT_EQ(port.replies[0].accepted, 1);
    EXPECT_EQ(port.replies[0].path, "C:\\cfg\\downloads\\IRC\\me\\a.bin");
    // The accept window was number 1, so the status window opened by accepting is number 2.
    const int status = 2;
    EXPECT_EQ(host.windows.back(), "status");
    EXPECT_EQ(host.text(status, "fileSize"), "1,234,567");
    EXPECT_EQ(host.text(status, "status"), "Trying to establish file transfer.");
    EXPECT_EQ(host.enabled(status, "resend"), false);

    manager.onTransferEvent(event(number, "status", "File transfer active."));
    // Just over half: 617284 * 100 / 1234567 is 50 in whole numbers, while one byte less would
    // show 49.
    manager.onTransferEvent(event(number, "progress", nullptr, 617284));
    EXPECT_EQ(host.text(status, "percentage"), "50%");
    EXPECT_EQ(host.text(status, "startTime"), "13:07");
    // Two seconds after the start at 1000 all 1,234,567 bytes are there: 1234567 / 1024 / 2 =
    // 602.8.
    host.clock = 1002;
    manager.onTransferEvent(event(number, "progress", nullptr, 617283));
    EXPECT_EQ(host.text(status, "percentage"), "100%");
    EXPECT_EQ(host.text(status, "kbytesPerSecond"), "602.8 KBytes/sec");
    manager.onTransferEvent(event(number, "complete", "File transfer completed successfully."));
    manager.onTransferEvent(event(number, "error", "Error during file transfer."));
    EXPECT_EQ(host.text(status, "status"), "File transfer completed successfully.")
        << "the later error is ignored";
    EXPECT_EQ(host.enabled(status, "execute"), true);
    EXPECT_EQ(host.enabled(status, "cancel"), false);
    // One text update for each change of the percentage, then the running menu is replaced by the
    // done menu, whose first item is "Execute".
    EXPECT_EQ(port.updates, (std::vector<std::string>{"text (50%) bob - a.bin", "text (100%) bob - a.bin",
                                                      "menu Execute"}));

    // The command arrives with a higher bit set as well; only the low part may decide which item
    // was chosen.
    manager.onMenuCommand(number, 0x10000 | kCommandOpenFolder);
    EXPECT_EQ(host.calls.back(), "shell explorer.exe /n,/select,\"C:\\cfg\\downloads\\IRC\\me\\a.bin\"");
    // Closing sends the medium a cancel even for a completed transfer, so the cancel list is not
    // empty here.
    manager.onMenuCommand(number, kCommandClose);
    EXPECT_EQ(port.cancels, (std::vector<std::int32_t>{number}));
    EXPECT_TRUE(port.entries.empty()) << "closing the last transfer removes the group too";
    EXPECT_TRUE(manager.transfers().empty());
}

TEST_F(TransferManagerTest, WhatComesAfterACancelLeavesTheTransferAbortedAndDoneWith) {
    sdk::TransferRecord record = offer();
    const std::int32_t number = manager.addTransfer(record);
    host.saveChoice = {SaveChoice::Outcome::chosen, "C:\\cfg\\downloads\\IRC\\me\\a.bin", false};
    manager.acceptTransfer(number);
    const int status = 2;
    manager.onTransferEvent(event(number, "progress", nullptr, 1000));
    // Progress switches the cancel button on. The same kind of event arrives again after the abort
    // below and must not do so a second time.
    EXPECT_EQ(host.enabled(status, "cancel"), true);
    manager.cancelTransfer(number);
    // The medium confirms the cancel with its own event, and this is the end state that has to
    // last. Letting the later error through would replace the text, and letting the count through
    // could bring the button back.
    manager.onTransferEvent(event(number, "close", "File transfer aborted locally."));
    // Counts and an error the medium had under way before it took the cancel.
    manager.onTransferEvent(event(number, "progress", nullptr, 1000));
    manager.onTransferEvent(event(number, "error", "Error during file transfer."));
    EXPECT_EQ(host.text(status, "status"), "File transfer aborted locally.");
    EXPECT_EQ(host.enabled(status, "cancel"), false) << "nothing is left to cancel";
    EXPECT_EQ(host.enabled(status, "resend"), true);
}

TEST_F(TransferManagerTest, PoliciesAcceptRefuseOrAsk) {
    chosen.fromOthers = AcceptPolicy::refuse;
    sdk::TransferRecord refused = offer();
    // A refused offer leaves nothing behind, neither window nor entry, but it has used up number
    // 0.
    EXPECT_EQ(manager.addTransfer(refused), -1);
    EXPECT_TRUE(host.windows.empty());
    EXPECT_TRUE(port.entries.empty());

    sdk::TransferRecord unasked = offer("x/../NUL");
    // With askOrPick at 0 the offer is taken without a question, even though the policy still says
    // refuse.
    unasked.askOrPick = 0;
    // Only the last part of "x/../NUL" is kept, and as NUL is a reserved device name on Windows it
    // gets an underscore in front. The 400 bytes already under that name become the resume offset,
    // with no dialog in between.
    host.files["C:\\cfg\\downloads\\IRC\\me\\_NUL"] = 400;
    chosen.resumeExisting = true;
    EXPECT_EQ(manager.addTransfer(unasked), 1) << "numbers are not reused";
    EXPECT_EQ(unasked.accepted, 1);
    EXPECT_STREQ(unasked.path, "C:\\cfg\\downloads\\IRC\\me\\_NUL");
    EXPECT_EQ(unasked.resume, 1);
    EXPECT_EQ(unasked.resumeOffset, 400u);
    EXPECT_EQ(host.windows, (std::vector<std::string>{"status"}));
}

TEST_F(TransferManagerTest, TheSettingsOfTheMomentDecideEachOffer) {
    sdk::TransferRecord asked = offer();
    manager.addTransfer(asked);
    EXPECT_EQ(asked.accepted, 0) << "the first offer is put to the user";
    // The manager is not told of the change; it asks for the settings again when the next offer
    // comes in.
    chosen.fromOthers = AcceptPolicy::accept;
    chosen.directory = "D:\\incoming";
    sdk::TransferRecord taken = offer("b.bin");
    manager.addTransfer(taken);
    EXPECT_EQ(taken.accepted, 1) << "a change on the page takes effect with the next offer";
    EXPECT_STREQ(taken.path, "D:\\incoming\\IRC\\me\\b.bin");
}

TEST_F(TransferManagerTest, AFileThatIsThereWholeShowsItsShareInTheListToo) {
    chosen.fromOthers = AcceptPolicy::accept;
    chosen.resumeExisting = true;
    // The local file is as long as the offered one, so the transfer starts at its end: 1234567 *
    // 100 / 1234567 = 100 before a single progress event.
    host.files["C:\\cfg\\downloads\\IRC\\me\\a.bin"] = 1234567;
    sdk::TransferRecord record = offer();
    manager.addTransfer(record);
    EXPECT_EQ(record.resumeOffset, 1234567u);
    // Accepting by policy opens no accept window, so the status window is number 1 here.
    EXPECT_EQ(host.text(1, "percentage"), "100%");
    EXPECT_EQ(port.entries.rbegin()->second, "(100%) bob - a.bin");
}

TEST_F(TransferManagerTest, AnOfferOfMoreThanFourGigabytesShowsItsWholeSize) {
    // The size is split into two 32-bit halves. The low half is 2,883,584, and a high half of 1
    // adds 4,294,967,296, which makes 4,297,850,880.
    sdk::TransferRecord record = offer("big.iso", 0x2C0000u);
    record.fileSizeHigh = 1;  // 4,297,850,880 bytes
    const std::int32_t number = manager.addTransfer(record);
    host.saveChoice = {SaveChoice::Outcome::chosen, "C:\\cfg\\downloads\\IRC\\me\\big.iso", false};
    manager.acceptTransfer(number);
    EXPECT_EQ(host.text(2, "fileSize"), "4,297,850,880");
    ASSERT_EQ(port.replies.size(), 1u);
    EXPECT_EQ(port.replies[0].fileSize, 0x2C0000u);
    EXPECT_EQ(port.replies[0].fileSizeHigh, 1u) << "the reply keeps the whole size";
}

TEST_F(TransferManagerTest, NicksFromOutsideStayInsideTheDownloadFolder) {
    chosen.subfolderPerSender = true;
    chosen.fromOthers = AcceptPolicy::accept;
    // Each nick is combined with each name, so the sender's folder and the file name are both
    // cleaned in the same path. Backslashes, colons, quotes and bars would otherwise change the
    // folder or break the quoted command line further down.
    for (const char* nick : {"..\\..\\x", "a|b"}) {
        for (const char* name : {"NUL", "a:b", "x\"y"}) {
            sdk::TransferRecord record = offer(name);
            record.remoteNick = nick;
            manager.addTransfer(record);
            const std::string path = record.path;
            EXPECT_TRUE(path.starts_with("C:\\cfg\\downloads\\IRC\\me\\")) << path;
            EXPECT_EQ(path.find("..\\"), std::string::npos) << path;
            // The search starts at 2 to skip the colon of the drive letter.
            EXPECT_EQ(path.find_first_of("\":|", 2), std::string::npos) << path;
        }
    }
    chosen.virusCheck = true;
    chosen.virusProgram = "C:\\scan.exe";
    // Number 0 is the first pair, "..\..\x" with "NUL". Each backslash of the nick has become an
    // underscore, giving ".._.._x". The virus check was switched on after the offers were accepted
    // and still applies, because the settings are read at completion.
    manager.onTransferEvent(event(0, "complete"));
    EXPECT_EQ(host.calls.back(), "shell C:\\scan.exe \"C:\\cfg\\downloads\\IRC\\me\\.._.._x\\_NUL\"");
}

TEST_F(TransferManagerTest, WithoutAimModeTheOfferWaitsBehindAnAlert) {
    host.aim = false;
    sdk::TransferRecord record = offer();
    const std::int32_t number = manager.addTransfer(record);
    // The accept window has been opened but not shown: there is no "show" in the log until the
    // entry is clicked.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"alert 0 Incoming file transfer from bob"}));
    manager.onEntryActivated(number);
    EXPECT_EQ(host.calls.back(), "show 1") << "a click shows the waiting accept window";
    // The click did not withdraw the alert. Closing does, after killing the window, and passes
    // back the handle that queueAlert returned.
    manager.onMenuCommand(number, kCommandClose);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"alert 0 Incoming file transfer from bob", "show 1",
                                                    "kill 1", "cancel alert 55"}));
    EXPECT_TRUE(manager.transfers().empty());
}

TEST_F(TransferManagerTest, CancellingTheSaveDialogRefusesAndRemoves) {
    sdk::TransferRecord record = offer();
    const std::int32_t number = manager.addTransfer(record);
    // The user had already agreed in the accept window, so the medium still needs an answer;
    // backing out of the dialog sends a refusal and drops the transfer.
    host.saveChoice = {SaveChoice::Outcome::cancelled, "", false};
    manager.acceptTransfer(number);
    ASSERT_EQ(port.replies.size(), 1u);
    EXPECT_EQ(port.replies[0].accepted, 0);
    EXPECT_EQ(host.windows, (std::vector<std::string>{"accept"})) << "no status window waits for ever";
    EXPECT_EQ(manager.find(number), nullptr);
}

TEST_F(TransferManagerTest, ATransferClosedDuringTheSaveDialogIsLeftAlone) {
    sdk::TransferRecord record = offer();
    const std::int32_t number = manager.addTransfer(record);
    // The dialog still returns a chosen file after this, so only the missing transfer can stop the
    // reply. The manager has to look the number up again once the dialog is over, as the session
    // it started with is gone.
    host.duringDialog = [&](std::int32_t n) { manager.closeTransfer(n); };
    host.saveChoice = {SaveChoice::Outcome::chosen, "C:\\x.bin", false};
    manager.acceptTransfer(number);
    EXPECT_TRUE(port.replies.empty());
    EXPECT_EQ(host.windows, (std::vector<std::string>{"accept"}));
}

TEST_F(TransferManagerTest, AResumeStartsAtTheLocalSize) {
    sdk::TransferRecord record = offer();
    const std::int32_t number = manager.addTransfer(record);
    host.files["C:\\dl\\a.bin"] = 600000;
    // The last field asks to resume. The offset is taken from the size of the chosen file, and the
    // progress shown starts there instead of at zero.
    host.saveChoice = {SaveChoice::Outcome::chosen, "C:\\dl\\a.bin", true};
    manager.acceptTransfer(number);
    ASSERT_EQ(port.replies.size(), 1u);
    EXPECT_EQ(port.replies[0].resume, 1);
    EXPECT_EQ(port.replies[0].resumeOffset, 600000u);
    EXPECT_EQ(host.text(2, "bytesProgress"), "600,000");
}

TEST_F(TransferManagerTest, AnEndReportedDuringTheReplyShowsInTheNewWindow) {
    sdk::TransferRecord record = offer();
    const std::int32_t number = manager.addTransfer(record);
    // Both events arrive inside the reply request, when no status window exists yet. The end has
    // to be remembered in the session and put into window 2 when that opens, and the first end
    // reported is the one that counts.
    port.duringReply = [&](std::int32_t n) {
        manager.onTransferEvent(event(n, "complete", "Already have full file amount."));
        manager.onTransferEvent(event(n, "error", "Error during file transfer."));
    };
    host.saveChoice = {SaveChoice::Outcome::chosen, "C:\\dl\\a.bin", true};
    manager.acceptTransfer(number);
    EXPECT_EQ(host.text(2, "status"), "Already have full file amount.");
    EXPECT_EQ(host.enabled(2, "execute"), true);
    EXPECT_EQ(host.enabled(2, "cancel"), false);
}

TEST_F(TransferManagerTest, AutoCloseDuringTheReplyDoesNotUseTheClosedTransfer) {
    chosen.closeOnComplete = true;
    sdk::TransferRecord record = offer();
    const std::int32_t number = manager.addTransfer(record);
    // Completing closes the transfer at once, so its session is destroyed inside the reply
    // request. When the request returns, the manager must not touch that session again, nor open a
    // status window for it.
    port.duringReply = [&](std::int32_t n) { manager.onTransferEvent(event(n, "complete")); };
    host.saveChoice = {SaveChoice::Outcome::chosen, "C:\\dl\\a.bin", false};
    manager.acceptTransfer(number);
    EXPECT_EQ(manager.find(number), nullptr);
    EXPECT_EQ(host.windows, (std::vector<std::string>{"accept"}));
    EXPECT_TRUE(port.entries.empty());
}

TEST_F(TransferManagerTest, SendsAreQueriedChosenAndResent) {
    // A record with incoming left at 0 is a send. The query is made, but queryResult is not set,
    // so the send is dropped; its number 0 is spent all the same.
    sdk::TransferRecord unanswered{};
    unanswered.medium = "IRC";
    unanswered.remoteNick = "bob";
    unanswered.queryFirst = 1;
    EXPECT_EQ(manager.addTransfer(unanswered), -1) << "no medium answered";
    EXPECT_TRUE(port.entries.empty());

    sdk::TransferRecord send{};
    send.medium = "IRC";
    send.remoteNick = "bob";
    // For a send, askOrPick brings up the file picker. The size in the reply comes from the host's
    // files, not from the record.
    send.askOrPick = 1;
    host.fileToSend = "C:\\files\\a b.bin";
    host.files["C:\\files\\a b.bin"] = 5000;
    const std::int32_t number = manager.addTransfer(send);
    EXPECT_EQ(number, 1);
    ASSERT_EQ(port.replies.size(), 1u);
    EXPECT_EQ(port.replies[0].accepted, 1);
    EXPECT_EQ(port.replies[0].fileSize, 5000u);
    EXPECT_EQ(port.replies[0].path, "C:\\files\\a b.bin");
    EXPECT_EQ(host.text(1, "sender"), "me");

    manager.cancelTransfer(number);
    manager.onTransferEvent(event(number, "close", "File transfer aborted locally."));
    EXPECT_EQ(host.enabled(1, "resend"), true);
    manager.resendTransfer(number);
    // Counted from the start of the test, so the unanswered query at the top is included.
    EXPECT_EQ(port.queries, 2);
    ASSERT_EQ(port.replies.size(), 2u);
    // A resend is a new transfer with the next number, but it takes over window 1. The old number
    // no longer finds anything, so later events have to use 2.
    EXPECT_EQ(port.replies[1].transferId, 2);
    EXPECT_EQ(host.text(1, "status"), "Trying to establish file transfer.");
    EXPECT_EQ(host.enabled(1, "resend"), false);
    EXPECT_EQ(manager.find(number), nullptr);
    EXPECT_NE(manager.find(2), nullptr);
}

TEST_F(TransferManagerTest, AFileThatCannotBeReadIsAnnouncedUnreadableAndShowsNoSize) {
    sdk::TransferRecord named{};
    named.medium = "IRC";
    named.remoteNick = "bob";
    // The path is given and nothing asks for a window, so this goes straight out as soon as it is
    // added, although the host knows no such file.
    named.path = "C:\\files\\gone.bin";
    const std::int32_t number = manager.addTransfer(named);
    ASSERT_EQ(port.replies.size(), 1u);
    EXPECT_EQ(port.replies[0].fileSize, kUnreadableSize);
    for (const char* control : {"fileSize", "bytesProgress", "bytesRemaining"}) {
        // A control that was never written would read as empty too. The percentage checked after
        // the loop shows that the window was in fact filled.
        EXPECT_EQ(host.text(1, control), "") << control;
    }
    EXPECT_EQ(host.text(1, "percentage"), "0%");
    manager.onTransferEvent(event(number, "error", "Error during file transfer."));
    EXPECT_EQ(host.text(1, "status"), "Error during file transfer.");
    EXPECT_EQ(host.enabled(1, "resend"), true);

    // The same through the send window, whose file is read when "Send" is pressed.
    sdk::TransferRecord dropped{};
    dropped.medium = "IRC";
    dropped.remoteNick = "bob";
    dropped.showSendWindow = 1;
    const std::int32_t again = manager.addTransfer(dropped);
    // These texts are read when the send button is pressed, not when the window opens, so they can
    // be set this late.
    host.sendTexts = {{"filesend_filename", "C:\\files\\gone.bin"}, {"filesend_description", ""}};
    manager.sendFromWindow(again);
    ASSERT_EQ(port.replies.size(), 2u);
    EXPECT_EQ(port.replies[1].fileSize, kUnreadableSize);
    EXPECT_EQ(host.windows, (std::vector<std::string>{"status", "send", "status"}));
    EXPECT_EQ(host.text(3, "fileSize"), "");
    EXPECT_EQ(host.text(3, "bytesRemaining"), "");
}

TEST_F(TransferManagerTest, TheSendWindowSendsTheEditedDescription) {
    sdk::TransferRecord dropped{};
    dropped.medium = "IRC";
    dropped.remoteNick = "bob";
    dropped.path = "C:\\drop.bin";
    dropped.queryFirst = 1;
    // Both values are needed to play a medium that answers. The record gives a path and leaves
    // showSendWindow at 0, so without the query it would go out directly; the answered query is
    // what leads to the send window.
    port.queryResult = 1;
    port.queryAnswer = 1;
    const std::int32_t number = manager.addTransfer(dropped);
    EXPECT_EQ(host.windows, (std::vector<std::string>{"send"}));
    host.sendTexts = {{"filesend_filename", "C:\\drop.bin"}, {"filesend_description", "the notes"}};
    manager.sendFromWindow(number);
    ASSERT_EQ(port.replies.size(), 1u);
    // The record came without a description, so this text can only have been read from the
    // window's control.
    EXPECT_EQ(manager.find(number)->description, "the notes");
    EXPECT_EQ(host.windows.back(), "status");
}

TEST_F(TransferManagerTest, TheGroupComesBackWithANewIdAfterTheLastTransfer) {
    sdk::TransferRecord first = offer();
    // Closing the only transfer empties the group, which is removed with it. Ids 100 and 101 are
    // then spent, so the second offer gets group 102 and entry 103. An id remembered from the
    // first group would put the new entry under a parent that no longer exists.
    manager.closeTransfer(manager.addTransfer(first));
    sdk::TransferRecord second = offer();
    manager.addTransfer(second);
    ASSERT_EQ(port.groupsAdded.size(), 2u);
    EXPECT_NE(port.groupsAdded[0], port.groupsAdded[1]);
    EXPECT_EQ(manager.groupEntry(), port.groupsAdded[1]);
}

}  // namespace
