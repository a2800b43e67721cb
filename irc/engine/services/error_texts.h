#pragma once
/// The texts of the error codes that the socket, file, thread and resolver code prints.

#include <optional>
#include <string>

namespace irc {

/// Where a problem that should not happen is to be reported.
inline constexpr const char* kSupportAddress = "support@velloran.example.org";

enum ErrorCode : int {
    kErrorMutexRelease = 3000,
    kErrorBind = 3001,
    kErrorListen = 3002,
    kErrorAccept = 3003,
    kErrorOpenFile = 3004,
    kErrorSocket = 3005,
    kErrorFindFile = 3006,
    kErrorEmptyFile = 3007,
    kErrorSend = 3008,
    kErrorSelect = 3009,
    kErrorConnect = 3010,
    kErrorOpcodes = 3011,
    kErrorResolve = 3012,
    kErrorKeyExchange = 3013,
    kErrorKeyExchangeReply = 3014,
};

/// Codes 3 to 7 are DCC failures whose own lines were shown already.
inline constexpr int kFirstSilentError = 3;
inline constexpr int kLastSilentError = 7;

struct ErrorReport {
    /// Any code outside the table is reported on the empty console.
    bool onEmptyConsole = false;
    std::string text;
};

/// The status line of a code; `errorNumber` is the last socket or system error where the text
/// names one. None for the silent codes.
std::optional<ErrorReport> errorText(int code, int errorNumber);

}  // namespace irc
