#include "irc/engine/services/error_texts.h"

#include <iterator>

namespace irc {

namespace {

struct ErrorRow {
    int code;
    const char* text;
    /// The text ends in "Error code " and the error number.
    bool withNumber;
};

const std::string kNotify =
    std::string("Please notify ") + kSupportAddress + " and let us know what you were doing.  ";

const ErrorRow kErrors[] = {
    {kErrorMutexRelease, "*** There was a problem releasing a mutex.  ", true},
    {kErrorBind,
     "*** Error: A socket failed to bind to the given port.  This may be in relation to the identd server "
     "that velloran "
     "attempts to start; please check for any other instances of a identd server on your system.  ",
     true},
    {kErrorListen, "*** Error: A socket failed to listen().  ", true},
    {kErrorAccept,
     "*** Error: A socket failed to accept().  The connection might have been aborted on the remote end.  ",
     true},
    {kErrorOpenFile, "*** Error: Couldn't open the file.  ", true},
    {kErrorSocket, "*** Error: Socket creation failed.  Is your system running low on resources?  ", true},
    {kErrorFindFile, "*** Error: Failed to locate the filename in question.  ", true},
    {kErrorEmptyFile, "*** Error: Tried to open a zero byte file", false},
    {kErrorSend, "*** Error: Failure in send().  ", true},
    {kErrorSelect, "*** Error: Failure in select().  ", true},
    {kErrorConnect, "*** Error: Failed to connect().  ", true},
    {kErrorOpcodes, "*** Maximum number of opcodes reached.  Unload some scripts.", false},
    {kErrorResolve, "*** Failed to resolve the hostname.", false},
    {kErrorKeyExchange, "*** Error: Key exchange failure.", false},
    {kErrorKeyExchangeReply, "*** Error: Key exchange failure.", false},
};

}  // namespace

std::optional<ErrorReport> errorText(int code, int errorNumber) {
    if (code >= kFirstSilentError && code <= kLastSilentError) {
        return std::nullopt;
    }
    for (const ErrorRow& row : kErrors) {
        if (row.code != code) {
            continue;
        }
        std::string text = row.text;
        if (code == kErrorMutexRelease || code == kErrorListen) {
            text += kNotify;
        }
        if (row.withNumber) {
            text += "Error code " + std::to_string(errorNumber) + ".";
        }
        return ErrorReport{.text = std::move(text)};
    }
    return ErrorReport{.onEmptyConsole = true, .text = "*** err default (code " + std::to_string(code) + ")"};
}

}  // namespace irc
