#pragma once
/// Component requests: the frame that names a target and a code, the port through which a module
/// sends them to the host window, and the typed sender that knows each request's target and code.
///
///     host.send(talk::OpenQuery{.connectionId = id, .windowName = nick.c_str()});

#include <string_view>
#include <type_traits>

#include "sdk/layout.h"
#include "sdk/request_codes.h"

namespace sdk {

/// The frame of every request (WM_USER+80 wParam); it lives on the sender's stack for the call.
struct HostRequest {
    char target[256]{};  ///< zero-terminated `componentName`
    std::int32_t code = 0;
    std::int32_t instance = 0;  ///< "connect": the medium's engine number, or -1 for any
};
SDK_LAYOUT(HostRequest, 264);
SDK_OFFSET(HostRequest, target, 0);
SDK_OFFSET(HostRequest, code, 256);
SDK_OFFSET(HostRequest, instance, 260);

/// A zeroed frame for a target, a code and an instance.
HostRequest makeHostRequest(Component target, std::int32_t code, std::int32_t instance);

/// The target of a received frame, when its name is a component's.
std::optional<Component> requestTarget(const HostRequest& frame);

/// Where a module's requests go. win32/ implements it by sending WM_USER+80 to the host window;
/// tests implement it by recording. The answer is the receiver's `addCompPtr` result.
class RequestPort {
public:
    virtual ~RequestPort() = default;
    virtual std::intptr_t request(Component target, std::int32_t code, std::int32_t instance,
                                  void* block) = 0;
};

/// A request block that knows its target and its code.
template <class Block>
concept TypedRequest = requires {
    { Block::kTarget } -> std::convertible_to<Component>;
    Block::kCode;
};

/// A request block that knows its target; its code is one of several.
template <class Block>
concept TargetedRequest = requires {
    { Block::kTarget } -> std::convertible_to<Component>;
};

/// Sends typed requests through a port. The receiver may write answers into the block, so a block
/// given as an lvalue is sent in place and can be read afterwards.
class HostSender {
public:
    explicit HostSender(RequestPort& port) : port_(&port) {}

    /// A request whose block names its target and code; "connect" requests go to `instance`.
    template <TypedRequest Block>
    std::intptr_t send(Block& block, std::int32_t instance = defaultInstance(Block::kTarget)) {
        static_assert(std::is_trivially_copyable_v<Block>);
        return port_->request(Block::kTarget, static_cast<std::int32_t>(Block::kCode), instance, &block);
    }
    template <TypedRequest Block>
    std::intptr_t send(Block&& block, std::int32_t instance = defaultInstance(Block::kTarget)) {
        return send(block, instance);
    }

    /// A request whose block serves several codes of its target.
    template <TargetedRequest Block, class Code>
    requires std::is_enum_v<Code> std::intptr_t send(
        Code code, Block& block, std::int32_t instance = defaultInstance(Block::kTarget)) {
        static_assert(std::is_trivially_copyable_v<Block>);
        return port_->request(Block::kTarget, static_cast<std::int32_t>(code), instance, &block);
    }
    template <TargetedRequest Block, class Code>
    requires std::is_enum_v<Code> std::intptr_t send(
        Code code, Block&& block, std::int32_t instance = defaultInstance(Block::kTarget)) {
        return send(code, block, instance);
    }

    /// A request whose argument is a plain value or a pointer rather than a block.
    template <class Code>
    requires std::is_enum_v<Code> std::intptr_t sendValue(Component target, Code code, std::intptr_t value,
                                                          std::int32_t instance = kHostInstance) {
        return port_->request(target, static_cast<std::int32_t>(code), instance,
                              reinterpret_cast<void*>(value));
    }

    RequestPort& port() const { return *port_; }

private:
    static constexpr std::int32_t defaultInstance(Component target) {
        return target == Component::connect ? kAnyInstance : kHostInstance;
    }

    RequestPort* port_;
};

/// The argument of `addCompPtr` code 313: a host table handed to a plug-in.
struct ComponentTableRecord {
    char name[256]{};  ///< "toolkit", "events", "xml" or "proxy"
    const void* table = nullptr;
};
SDK_LAYOUT(ComponentTableRecord, 260);
SDK_OFFSET(ComponentTableRecord, name, 0);
SDK_OFFSET(ComponentTableRecord, table, 256);

/// Copies `name` into a fixed text field, cutting it to fit and always terminating it.
template <std::size_t N>
void copyName(char (&field)[N], std::string_view name) {
    const std::size_t length = name.size() < N ? name.size() : N - 1;
    std::memcpy(field, name.data(), length);
    std::memset(field + length, 0, N - length);
}

/// The name of a fixed text field, up to its terminator or its end.
template <std::size_t N>
std::string_view fieldText(const char (&field)[N]) {
    std::size_t length = 0;
    while (length < N && field[length] != '\0') {
        ++length;
    }
    return {field, length};
}

}  // namespace sdk
