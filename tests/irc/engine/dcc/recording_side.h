/*
 * Replaces the outside world of the DCC code in tests: calls are noted in public vectors, and
 * answers come from public fields that a test sets beforehand. No thread, socket or file is
 * touched, so a test itself must make the changes a running worker would have made. Nothing is
 * locked, so use it from one thread.
 */
#pragma once
// A DCC outside that records what the handler and the commands do with it.

#include "irc/engine/dcc/dcc_side.h"

#include <map>
#include <string>
#include <vector>

namespace irc::dcc::testing {

class RecordingSide : public DccSide {
public:
    void status(std::int32_t, const std::string& line) override { statusLines.push_back(line); }
    // The line is recorded even when connected is false, so a recorded line does not prove that it
    // was sent.
    bool sendServer(std::int32_t, const std::string& text) override {
        serverLines.push_back(text);
        return connected;
    }
    std::string ownNick(std::int32_t) override { return nick; }
    void startWorker(const SessionPtr& session, WorkerJob job) override { started.push_back({session, job}); }
    // Only asks the session to close; taking it out of the table is left to others.
    void stopWorker(const SessionPtr& session) override {
        session->closeRequested = true;
        stopped.push_back(session);
    }
    void askToAccept(const SessionPtr& session) override { asked.push_back(session); }
    // The default of false means the offer is left for the user to answer.
    bool offerFile(const SessionPtr& session) override {
        offered.push_back(session);
        return acceptFiles;
    }
    void resumePosition(const SessionPtr&, std::uint64_t position) override { positions.push_back(position); }
    // Paths must match an entry of files exactly, including case; any other path counts as a file
    // that does not exist.
    std::optional<std::uint64_t> localFileSize(const std::string& path) override {
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }
    void completed(const SessionPtr&, std::string_view sentence) override {
        completions.emplace_back(sentence);
    }
    void requestSend(std::int32_t, const std::string& toNick, const std::string& file) override {
        sendRequests.push_back(toNick + " " + file);
    }
    void ended(const Teardown& teardown) override { endings.push_back(teardown); }
    // Time stands still, so everything a test does falls within the same minute for the rate
    // limits.
    std::int64_t now() override { return 1000; }

    struct Start {
        SessionPtr session;
        WorkerJob job;
    };

    std::string nick = "me";
    bool connected = true;
    bool acceptFiles = false;
    std::map<std::string, std::uint64_t> files;
    std::vector<std::string> statusLines;
    std::vector<std::string> serverLines;
    std::vector<Start> started;
    std::vector<SessionPtr> stopped;
    std::vector<SessionPtr> asked;
    std::vector<SessionPtr> offered;
    std::vector<std::uint64_t> positions;
    std::vector<std::string> completions;
    std::vector<std::string> sendRequests;
    std::vector<Teardown> endings;
};

}  // namespace irc::dcc::testing
