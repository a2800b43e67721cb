/*
 * Gives each request a number and lets through only writes whose number is still the newest. A
 * request's thread writes through its view, which queues updates under the one mutex; the dialog
 * is woken and drains the queue with `take`. Starting, stopping and detaching change what that
 * check sees, so older threads fall silent without being waited for.
 */
#include "irc/dialogs/finger/finger_requests.h"

#include <utility>

namespace irc::dialogs {

class FingerRequests::View final : public FingerView {
public:
    View(std::shared_ptr<FingerRequests> owner, int request) : owner_(std::move(owner)), request_(request) {}
    // The request counts as running until its thread lets go of the view; this also drops its
    // abort mark.
    ~View() override { owner_->finished(request_); }

    bool open() override { return owner_->current(request_); }
    bool aborted() override {
        std::lock_guard lock(owner_->mutex_);
        return owner_->aborted_.contains(request_);
    }
    void clearAbort() override {
        std::lock_guard lock(owner_->mutex_);
        owner_->aborted_.erase(request_);
    }
    void showOutput(const std::string& text) override {
        owner_->show(request_, {FingerUpdate::Field::Output, text});
    }
    void appendOutput(std::string_view text) override {
        owner_->show(request_, {FingerUpdate::Field::Append, std::string(text)});
    }
    void showStatus(std::string_view text) override {
        owner_->show(request_, {FingerUpdate::Field::Status, std::string(text)});
    }

private:
    std::shared_ptr<FingerRequests> owner_;
    int request_;
};

std::unique_ptr<FingerView> FingerRequests::start() {
    std::lock_guard lock(mutex_);
    const int request = ++newest_;
    running_.insert(request);
    return std::make_unique<View>(shared_from_this(), request);
}

bool FingerRequests::running() const {
    std::lock_guard lock(mutex_);
    return running_.contains(newest_);
}

void FingerRequests::stopAll() {
    std::lock_guard lock(mutex_);
    // With requests 1 and 2 running, both are marked and the newest becomes 3, so `running` is
    // false at once although both threads may still be ending.
    aborted_.insert(running_.begin(), running_.end());
    // A new number no request has: the stopped ones are no longer the newest.
    ++newest_;
}

void FingerRequests::detach() {
    std::lock_guard lock(mutex_);
    detached_ = true;
    aborted_.insert(running_.begin(), running_.end());
    updates_.clear();
}

std::vector<FingerUpdate> FingerRequests::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(updates_, {});
}

bool FingerRequests::current(int request) const {
    std::lock_guard lock(mutex_);
    return !detached_ && request == newest_;
}

void FingerRequests::show(int request, FingerUpdate update) {
    {
        std::lock_guard lock(mutex_);
        if (detached_ || request != newest_) {
            return;
        }
        // Read before the update is queued: only the step from empty to waiting wakes the dialog,
        // and later updates ride on that wake until `take` empties the queue.
        const bool waking = updates_.empty();
        if (update.field == FingerUpdate::Field::Append && !updates_.empty() &&
            updates_.back().field == FingerUpdate::Field::Append) {
            updates_.back().text += update.text;
        } else {
            updates_.push_back(std::move(update));
        }
        if (!waking) {
            return;
        }
    }
    // Called with the mutex released, so a wake that leads straight into `take` cannot deadlock.
    wake_();
}

void FingerRequests::finished(int request) {
    std::lock_guard lock(mutex_);
    running_.erase(request);
    aborted_.erase(request);
}

}  // namespace irc::dialogs
