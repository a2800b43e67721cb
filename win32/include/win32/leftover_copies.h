#pragma once
/// The temporary copies that a process killed while saving leaves beside the files it replaces.

#include <string>

namespace win32 {

/// Removes from `directory` the temporary copies whose writing process is no longer running;
/// the copies of a process at work (another instance on the same profile) stay. The number
/// removed.
int removeLeftoverCopies(const std::string& directory);

}  // namespace win32
