#pragma once
/// The engine's values that scripts read like global variables ("CONST_FROM" and its kin). The
/// engine names them by this enum; only the script language knows their names.

#include <cstdint>

namespace script {

enum class ScriptConstant : std::uint8_t {
    FromUserHost,
    FromUser,
    FromHost,
    FullMask,
    From,
    Type,
    MyNick,
    MyIp,
    Date,
    Version,
    Away,   ///< integer
    CTime,  ///< integer
};

}  // namespace script
