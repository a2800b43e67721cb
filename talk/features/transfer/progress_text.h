#pragma once
/// The numbers a transfer window shows: grouped byte counts, the percentage (in 64-bit integers,
/// so a finished file shows 100%), the rate and the time left.

#include <cstdint>
#include <optional>
#include <string>

namespace talk::transfer {

/// Groups of three digits separated by ","; 0 gives the empty text.
std::string formatThousands(std::uint64_t number);

/// Whole percent of `done` over `size`, 0 for size 0, never above 100.
int shownPercent(std::uint64_t done, std::uint64_t size);

/// "%d%%".
std::string percentText(int percent);

/// Kilobytes per second since the start, counting only what moved since the resume offset; nothing
/// while no whole second has passed.
std::optional<double> kilobytesPerSecond(std::uint64_t done, std::uint64_t resumeOffset,
                                         std::int64_t elapsedSeconds);

std::string rateText(double kilobytesPerSecond);        ///< "%.1f KBytes/sec"
std::string rateNumberText(double kilobytesPerSecond);  ///< "%.1f"

/// The time left at the rate: "1 day, 1 hour", "2 hours, 1 min", "0:59"; "0:00" below one byte a
/// second.
std::string remainingText(std::uint64_t size, std::uint64_t done, double kilobytesPerSecond);

/// "%d:%02d" of the local hour and minute.
std::string clockText(int hour, int minute);

}  // namespace talk::transfer
