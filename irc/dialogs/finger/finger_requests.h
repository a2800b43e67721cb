#pragma once
/// The finger requests of the Finger dialog. Each request runs on a thread of its own and writes
/// through its `FingerView`; only the newest request's writes reach the dialog, and none once the
/// dialog has gone. Writes are queued here and the dialog takes them on its own thread when woken;
/// additions that follow one another wait as one, and the dialog is woken once for all that wait.

#include "irc/engine/services/finger_client.h"

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace irc::dialogs {

/// What a request asks the dialog to show: the output replaced, added to, or the status.
struct FingerUpdate {
    enum class Field { Output, Append, Status } field = Field::Output;
    std::string text;
    bool operator==(const FingerUpdate&) const = default;
};

class FingerRequests : public std::enable_shared_from_this<FingerRequests> {
public:
    /// `wake` is called from any thread when updates begin to wait; it must not block.
    explicit FingerRequests(std::function<void()> wake) : wake_(std::move(wake)) {}

    /// A new request, which becomes the newest: the older ones may run on but show nothing more.
    /// The view belongs to the request's thread and keeps this object alive.
    std::unique_ptr<FingerView> start();
    /// True while the newest request runs.
    bool running() const;
    /// Stops every running request; the newest shows nothing more.
    void stopAll();
    /// The dialog has gone: nothing is shown or woken any more.
    void detach();
    /// The waiting updates, oldest first.
    std::vector<FingerUpdate> take();

private:
    class View;
    friend class View;

    bool current(int request) const;
    void show(int request, FingerUpdate update);
    void finished(int request);

    std::function<void()> wake_;
    mutable std::mutex mutex_;
    int newest_ = 0;
    bool detached_ = false;
    /// Requests whose threads have not ended, and those of them told to stop.
    std::set<int> running_;
    std::set<int> aborted_;
    std::vector<FingerUpdate> updates_;
};

}  // namespace irc::dialogs
