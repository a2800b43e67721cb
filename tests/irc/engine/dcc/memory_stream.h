#pragma once
/// Byte streams in memory for the DCC state machines: a scripted stream that hands out prepared
/// receives one by one, and a pipe whose two ends two threads can speak over.

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "irc/engine/dcc/byte_stream.h"

namespace dcc_test {

using irc::dcc::ReadResult;
using irc::dcc::ReadStatus;

/// One side of a connection: receives come from a script, writes are recorded; a scripted receive
/// larger than the reader asks for is split. When the script runs out the peer has closed.
class ScriptedStream : public irc::dcc::ByteStream {
public:
    void receive(std::string bytes) { script_.push_back(std::move(bytes)); }

    ReadResult read(std::span<char> into, std::optional<std::chrono::milliseconds>) override {
        if (stop) {
            return ReadResult{ReadStatus::stopped, 0, 0};
        }
        if (script_.empty()) {
            return ReadResult{closeStatus, 0, closeError};
        }
        std::string& next = script_.front();
        const std::size_t count = std::min(next.size(), into.size());
        std::memcpy(into.data(), next.data(), count);
        next.erase(0, count);
        if (next.empty()) {
            script_.pop_front();
        }
        return ReadResult{ReadStatus::data, count, 0};
    }
    bool write(std::string_view bytes) override {
        written.append(bytes);
        return !failWrites;
    }
    bool stopRequested() const override { return stop; }

    std::string written;
    bool failWrites = false;
    bool stop = false;
    ReadStatus closeStatus = ReadStatus::closed;
    int closeError = 0;

private:
    std::deque<std::string> script_;
};

/// A connection in memory: what one end writes the other reads, in the pieces it was written.
class MemoryPipe {
public:
    class End : public irc::dcc::ByteStream {
    public:
        End(MemoryPipe& pipe, int side) : pipe_(pipe), side_(side) {}
        ReadResult read(std::span<char> into, std::optional<std::chrono::milliseconds> limit) override {
            return pipe_.take(side_, into, limit);
        }
        bool write(std::string_view bytes) override { return pipe_.put(1 - side_, bytes); }
        bool stopRequested() const override { return false; }
        void close() { pipe_.close(); }

    private:
        MemoryPipe& pipe_;
        int side_;
    };

    End& first() { return first_; }
    End& second() { return second_; }

private:
    ReadResult take(int side, std::span<char> into, std::optional<std::chrono::milliseconds> limit) {
        std::unique_lock guard(lock_);
        const auto ready = [&] { return closed_ || !queues_[side].empty(); };
        if (limit) {
            if (!changed_.wait_for(guard, *limit, ready)) {
                return ReadResult{ReadStatus::timedOut, 0, 0};
            }
        } else {
            changed_.wait(guard, ready);
        }
        if (queues_[side].empty()) {
            return ReadResult{ReadStatus::closed, 0, 0};
        }
        std::string& next = queues_[side].front();
        const std::size_t count = std::min(next.size(), into.size());
        std::memcpy(into.data(), next.data(), count);
        next.erase(0, count);
        if (next.empty()) {
            queues_[side].pop_front();
        }
        return ReadResult{ReadStatus::data, count, 0};
    }
    bool put(int side, std::string_view bytes) {
        const std::lock_guard guard(lock_);
        if (closed_) {
            return false;
        }
        queues_[side].emplace_back(bytes);
        changed_.notify_all();
        return true;
    }
    void close() {
        const std::lock_guard guard(lock_);
        closed_ = true;
        changed_.notify_all();
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::string> queues_[2];
    bool closed_ = false;
    End first_{*this, 0};
    End second_{*this, 1};
};

}  // namespace dcc_test
