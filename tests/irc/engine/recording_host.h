/*
 * Lets tests look at the engine's output as plain data: the overrides copy what they receive into
 * public vectors, and small queries pick status lines or events of one code out of them. Record
 * ids go through one private step that notes the id and passes it to `release` if that is set.
 * With `release` empty the records stay outstanding, and a test can hand the noted ids to the
 * engine itself. Nothing here clears the vectors, so a query covers everything since the start
 * unless a test empties them.
 */
#pragma once
// A host that records what the engine hands it and gives every record back at once.

#include "irc/engine/host_port.h"

#include <functional>
#include <string>
#include <vector>

namespace irc::testing {

class RecordingHost final : public HostPort {
public:
    struct Shown {
        HostEvent event;
        Delivery delivery;
    };
    std::vector<Shown> events;
    std::vector<NickListChange> nickChanges;
    std::vector<NamesBatch> names;
    std::vector<QueryWindowOpen> queries;
    std::vector<MenuAttach> menus;
    std::vector<ContactReport> contactReports;
    std::vector<std::string> addedContacts;
    std::vector<int> returned;
    // The first query window gets 500, the next 501 and so on.
    int nextWindowId = 500;
    /// When set, every record id is handed back here as the host would.
    std::function<void(int)> release;

    void event(int recordId, const HostEvent& event, Delivery delivery) override {
        events.push_back({event, delivery});
        giveBack(recordId);
    }
    // The header and the change are two records with ids of their own, so both have to be given
    // back.
    void nickList(int headerId, int recordId, const NickListChange& change, Delivery) override {
        nickChanges.push_back(change);
        giveBack(headerId);
        giveBack(recordId);
    }
    void namesList(const NamesBatch& batch) override {
        names.push_back(batch);
        for (const NamesEntry& entry : batch.entries) {
            giveBack(entry.recordId);
        }
    }
    int openQueryWindow(const QueryWindowOpen& request) override {
        queries.push_back(request);
        return nextWindowId++;
    }
    void awayState(int, bool) override {}
    void attachMenu(const MenuAttach& request, bool) override { menus.push_back(request); }
    void connectionStatus(int, const std::string&, BuddyStatus) override {}
    void contactReport(const ContactReport& report) override { contactReports.push_back(report); }
    void addContact(const std::string& contactText, const std::string&) override {
        addedContacts.push_back(contactText);
    }

    // The text of a status line travels in windowKey, not in text. A status event without it still
    // counts, as an empty line.
    std::vector<std::string> statusLines() const {
        std::vector<std::string> lines;
        for (const Shown& shown : events) {
            if (shown.event.code == Event::Status) {
                lines.push_back(shown.event.windowKey.value_or(""));
            }
        }
        return lines;
    }
    std::vector<HostEvent> withCode(Event code) const {
        std::vector<HostEvent> found;
        for (const Shown& shown : events) {
            if (shown.event.code == code) {
                found.push_back(shown.event);
            }
        }
        return found;
    }
    // Compares whole lines; part of a line does not match.
    bool showedStatus(const std::string& line) const {
        for (const std::string& shown : statusLines()) {
            if (shown == line) {
                return true;
            }
        }
        return false;
    }

private:
    // The id is noted first, so `returned` also holds the ids that no `release` took.
    void giveBack(int id) {
        returned.push_back(id);
        if (release) {
            release(id);
        }
    }
};

}  // namespace irc::testing
