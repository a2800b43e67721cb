#pragma once
/// The test medium's script: one step a line, each a request to "talk" built from its words, or a
/// wait for a request that talk sent to the medium. Every answer is journalled as
/// "medium:answer CODE RESULT".

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

namespace test_medium {

/// The medium id and host instance the host gives the test medium.
inline constexpr int kMediumId = 1;
inline constexpr int kInstance = 1;

/// Splits a script line at blanks; the last field of a step takes the rest of the line.
std::vector<std::string> splitStep(const std::string& line, std::size_t fields);

/// Plays the script file at `path`, sending each request to `hostWindow`. `waitForRequest(code)`
/// blocks until talk has sent that request to the medium (counting from the start).
void playScript(HWND hostWindow, const std::string& path, const std::function<bool(int)>& waitForRequest);

}  // namespace test_medium
