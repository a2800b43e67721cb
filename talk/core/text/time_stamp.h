#pragma once
/// The time-stamp format language of the "Time Stamps String" setting: %h %H %a %m %s %y %n %N %d
/// %D expand; "%" before anything else is kept as it is.

#include <string>
#include <string_view>

#include "base/civil_time.h"

namespace talk::text {

std::string formatTimestamp(std::string_view format, const base::CivilTime& time);

}  // namespace talk::text
