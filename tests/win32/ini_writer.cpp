// Rewrites one ini file for ever, for the test that kills a process while it saves:
//   ini_writer PATH EVENT
// Every round writes each of kKeys keys with the round's value, then signals the named event.

#include "win32/ini_file.h"

#include <windows.h>

#include <string>

namespace {

constexpr int kKeys = 40;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    const win32::IniFile ini(argv[1]);
    HANDLE roundDone = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    for (int round = 0;; ++round) {
        const std::string value(48, round % 2 == 0 ? 'a' : 'b');
        for (int key = 0; key < kKeys; ++key) {
            ini.write("Settings", "key" + std::to_string(key), value);
        }
        ::SetEvent(roundDone);
    }
}
