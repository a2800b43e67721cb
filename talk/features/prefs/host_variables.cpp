/*
 * Packs a variable's name and value into one request block for the host; a read passes 0 as value
 * and returns the send's answer as int.
 */
#include "talk/features/prefs/host_variables.h"

#include "sdk/preference_records.h"

namespace talk::prefs {

int readHostVariable(sdk::RequestPort& host, const char* name) {
    sdk::ToolkitVariableRequest block{name, 0};
    return static_cast<int>(sdk::HostSender(host).send(sdk::ToolkitCode::hostVariable, block));
}

void setHostVariable(sdk::RequestPort& host, const char* name, int value) {
    sdk::ToolkitVariableRequest block{name, value};
    sdk::HostSender(host).send(sdk::ToolkitCode::setHostVariable, block);
}

}  // namespace talk::prefs
