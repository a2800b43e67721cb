/*
 * Starts a program in its own process group, gathers its output on a reader thread and kills the
 * group with the object. The constructor forks, redirects the standard streams and learns through
 * a status pipe whether exec failed; a failed start leaves an error text and no process id. The
 * reader appends to buffers under a mutex and signals waitForOutput. An exit is at first only
 * observed; stop collects the process after killing the group, so that the group id stays reserved
 * until then. The destructor stops the program before it wakes and joins the reader.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/close_range.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace support {

namespace {

constexpr std::size_t kReadBlock = 4096;
constexpr int kExecFailed = 127;

/// The program's path: as given when it names a folder, else the first executable match on PATH.
std::string findProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return program;
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // Cuts one folder off the front: "/a:/b" yields "/a" and leaves "/b". The last folder
        // leaves nothing, which ends the loop.
        folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
        // An empty entry, as in "/a::/b", stands for the current folder.
        const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

/// The test program's environment with `overrides` set over it, as "NAME=value" entries.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        bool overridden = false;
        for (const auto& [key, value] : overrides) {
            overridden = overridden || name == key;
        }
        if (!overridden) {
            entries.emplace_back(text);
        }
    }
    for (const auto& [key, value] : overrides) {
        entries.push_back(key + "=" + value);
    }
    return entries;
}

// Builds the null-terminated array that execve takes. The pointers lead into the strings
// themselves, so `strings` must outlive the result and stay unchanged.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

/// Reports errno through the status pipe and ends the child; only async-signal-safe calls.
[[noreturn]] void failInChild(int statusPipe) {
    // Saved first, since write may change errno.
    const int error = errno;
    [[maybe_unused]] const auto written = ::write(statusPipe, &error, sizeof error);
    ::_exit(kExecFailed);
}

}  // namespace

// Shared by the object and its reader thread. The mutex guards the three output texts and
// outputEnded, not the other fields. The descriptors are closed only on destruction, after the
// reader has been joined.
struct ChildProcess::State {
    ~State() {
        for (const int fd : {outRead, errRead, wakeRead, wakeWrite}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    /// Collects both output streams until they end or the object is destroyed.
    void readOutput() {
        char buffer[kReadBlock];
        // The wake pipe is polled too, so that the destructor can end the loop while some process
        // still holds a stream open.
        std::array<pollfd, 3> polled{{{outRead, POLLIN, 0}, {errRead, POLLIN, 0}, {wakeRead, POLLIN, 0}}};
        while (polled[0].fd >= 0 || polled[1].fd >= 0) {
            if (::poll(polled.data(), polled.size(), -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                break;
            }
            if (polled[2].revents != 0) {
                break;
            }
            // Each round reads standard output before standard error, so the combined text keeps
            // the order of rounds, not the exact order of writing.
            for (int stream = 0; stream < 2; ++stream) {
                if (polled[stream].revents == 0) {
                    continue;
                }
                const auto count = ::read(polled[stream].fd, buffer, sizeof buffer);
                const std::lock_guard lock(mutex);
                if (count > 0) {
                    (stream == 0 ? out : err).append(buffer, static_cast<std::size_t>(count));
                    combined.append(buffer, static_cast<std::size_t>(count));
                } else {
                    polled[stream].fd = -1;  // poll skips negative descriptors
                }
            }
            changed.notify_all();
        }
        // Reached at the end of both streams, on a poll error and on a wake-up alike, so that
        // waiters do not sit out their timeout.
        const std::lock_guard lock(mutex);
        outputEnded = true;
        changed.notify_all();
    }

    /// Whether the program has ended, without collecting it, so that its process group id cannot
    /// pass to another process before the group has been killed.
    bool exited() {
        if (exitStatus) {
            return true;
        }
        // A child that still runs also makes waitid succeed under WNOHANG; only an si_pid of 0
        // tells the cases apart.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
            info.si_pid == 0) {
            return false;
        }
        // Death by a signal is counted as shells do: SIGKILL, number 9, gives 137.
        exitStatus = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
        return true;
    }

    pid_t pid = -1;
    std::string startError;
    // Set once the child has been reaped. From then on its id may pass to another process, so it
    // must not be signalled again.
    bool collected = false;
    std::optional<int> exitStatus;
    int outRead = -1;
    int errRead = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    std::thread reader;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::string out;
    std::string err;
    std::string combined;
    bool outputEnded = false;
};

ChildProcess::ChildProcess(std::string program, std::vector<std::string> arguments, Options options)
    : state_(std::make_unique<State>()) {
    const std::string path = findProgram(program);
    if (path.empty()) {
        state_->startError = program + " was not found on PATH";
        return;
    }
    std::vector<std::string> argumentStrings{program};
    argumentStrings.insert(argumentStrings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentStrings = environmentWith(options.environment);
    // The strings and arrays are built before the fork, because allocating in the child could
    // block on a lock that another thread held at that moment.
    const std::vector<char*> argv = pointersTo(argumentStrings);
    const std::vector<char*> envp = pointersTo(environmentStrings);
    const std::string workingDirectory = options.workingDirectory.string();
    // Without root the user cannot be changed, so the program then runs as the current one.
    const bool changeUser = options.runAs && ::geteuid() == 0;

    int outPipe[2], errPipe[2], statusPipe[2], wakePipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0 ||
        ::pipe2(statusPipe, O_CLOEXEC) != 0 || ::pipe2(wakePipe, O_CLOEXEC) != 0) {
        state_->startError = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    // The child compares this with its own parent, to notice a test program that ended before the
    // death signal was set.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child: only async-signal-safe calls until exec.
        ::setpgid(0, 0);
        // The user comes last, since giving up root also gives up the right to change the groups.
        if (changeUser && (::setgroups(0, nullptr) != 0 || ::setgid(options.runAs->second) != 0 ||
                           ::setuid(options.runAs->first) != 0)) {
            failInChild(statusPipe[1]);
        }
        // Set after any change of user, which would clear it.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) {
            ::_exit(kExecFailed);
        }
        const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (nothing < 0 || ::dup2(nothing, STDIN_FILENO) < 0 || ::dup2(outPipe[1], STDOUT_FILENO) < 0 ||
            ::dup2(errPipe[1], STDERR_FILENO) < 0) {
            failInChild(statusPipe[1]);
        }
        // Nothing else of the test program's (sockets, other children's pipes) stays open past exec.
        ::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
        // The status pipe is only marked to close at exec, so a failure here or in execve can
        // still be reported.
        if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) {
            failInChild(statusPipe[1]);
        }
        ::execve(path.c_str(), argv.data(), envp.data());
        failInChild(statusPipe[1]);
    }
    // The parent gives up its write ends; otherwise the read below and the reader thread would
    // never see the end of a pipe.
    for (const int fd : {outPipe[1], errPipe[1], statusPipe[1]}) {
        ::close(fd);
    }
    state_->outRead = outPipe[0];
    state_->errRead = errPipe[0];
    state_->wakeRead = wakePipe[0];
    state_->wakeWrite = wakePipe[1];
    if (pid < 0) {
        state_->startError = std::string("fork: ") + std::strerror(errno);
        ::close(statusPipe[0]);
        return;
    }
    // Also here, so that the group exists before anything is sent to it.
    ::setpgid(pid, pid);
    // A successful exec closes the last write end, so the read returns 0. A reported failure
    // delivers the child's errno instead.
    int childError = 0;
    ssize_t count;
    while ((count = ::read(statusPipe[0], &childError, sizeof childError)) < 0 && errno == EINTR) {
    }
    ::close(statusPipe[0]);
    // The failed child is reaped here, because pid stays unset and stop would pass it over.
    if (count > 0) {
        state_->startError = "cannot start " + path + ": " + std::strerror(childError);
        ::waitpid(pid, nullptr, 0);
        return;
    }
    state_->pid = pid;
    state_->reader = std::thread([state = state_.get()] { state->readOutput(); });
}

ChildProcess::~ChildProcess() {
    stop();
    if (state_->reader.joinable()) {
        // A process that has left the group may still hold an output pipe open, so the reader is
        // woken rather than left to wait for the end.
        [[maybe_unused]] const auto written = ::write(state_->wakeWrite, "!", 1);
        state_->reader.join();
    }
}

bool ChildProcess::started() const {
    return state_->pid > 0;
}
const std::string& ChildProcess::startError() const {
    return state_->startError;
}
pid_t ChildProcess::pid() const {
    return state_->pid;
}

std::string ChildProcess::standardOutput() const {
    const std::lock_guard lock(state_->mutex);
    return state_->out;
}

std::string ChildProcess::standardError() const {
    const std::lock_guard lock(state_->mutex);
    return state_->err;
}

std::string ChildProcess::output() const {
    const std::lock_guard lock(state_->mutex);
    return state_->combined;
}

// Searches everything gathered since the start, so text that came earlier is found at once. The
// end of the output also ends the wait, and the second search then tells a match from an end
// without one.
bool ChildProcess::waitForOutput(std::string_view text, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, timeout, [&] {
        return state_->combined.find(text) != std::string::npos || state_->outputEnded;
    }) && state_->combined.find(text) != std::string::npos;
}

// Empty if the program never started or is still running after `timeout`; it is not stopped in
// that case.
std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    if (!started() || !waitFor([this] { return state_->exited(); }, timeout)) {
        return std::nullopt;
    }
    return state_->exitStatus;
}

bool ChildProcess::running() const {
    return started() && !state_->exited();
}

// Sends SIGTERM to the whole group but waits only for the program itself, then kills whatever is
// left. Once the program has been collected, further calls do nothing.
void ChildProcess::stop(std::chrono::milliseconds grace) {
    if (!started() || state_->collected) {
        return;
    }
    if (!state_->exited()) {
        ::kill(-state_->pid, SIGTERM);
        waitFor([this] { return state_->exited(); }, grace);
    }
    // Until it is collected the program keeps its id, and with it the group's: end whatever is left
    // of the group first.
    ::kill(-state_->pid, SIGKILL);
    int status = 0;
    while (::waitpid(state_->pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Filled in only if no exit was seen within the grace period; a status observed earlier stays.
    if (!state_->exitStatus) {
        state_->exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    state_->collected = true;
}

}  // namespace support
