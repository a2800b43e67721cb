#include "sdk/host_request.h"

namespace sdk {

HostRequest makeHostRequest(Component target, std::int32_t code, std::int32_t instance) {
    HostRequest frame{};
    copyName(frame.target, componentName(target));
    frame.code = code;
    frame.instance = instance;
    return frame;
}

std::optional<Component> requestTarget(const HostRequest& frame) {
    return componentNamed(fieldText(frame.target));
}

}  // namespace sdk
