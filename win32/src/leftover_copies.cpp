#include "win32/leftover_copies.h"

#include "base/file_replace.h"

#include <windows.h>

namespace win32 {
namespace {

bool processRunning(std::uint32_t processId) {
    if (processId == base::currentProcessId()) {
        return false;  // this process has written nothing yet: the id was an earlier one's
    }
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        // No such process, or one that may not be looked at and so is not this program.
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

}  // namespace

int removeLeftoverCopies(const std::string& directory) {
    return base::removeLeftoverCopies(directory, processRunning);
}

}  // namespace win32
