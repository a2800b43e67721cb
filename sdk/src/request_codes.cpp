#include "sdk/request_codes.h"

#include <array>

namespace sdk {

std::optional<Component> componentNamed(std::string_view name) {
    constexpr std::array kComponents = {
        Component::talk,    Component::connect, Component::list, Component::buddy,
        Component::toolkit, Component::events,  Component::dcc,  Component::velloran,
    };
    for (const Component component : kComponents) {
        if (componentName(component) == name) {
            return component;
        }
    }
    return std::nullopt;
}

}  // namespace sdk
