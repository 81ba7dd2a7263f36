#pragma once
// The rules of the player's profile over the stored "UserName" and "ProfileimgIndex":
// what a name may be, and which picture a stored index means. Whatever the store holds (a
// file written by hand, an older version), what is shown and sent is a clean name and a
// picture that exists. Callable whenever an engine exists.

#include <cstddef>
#include <string>
#include <string_view>

namespace PlayerProfile {

// Code points of a name: what fits the profile's and the leaderboard's rows.
inline constexpr std::size_t kNameLimit = 16;

// `typed` as a name: malformed UTF-8 and control characters dropped, blanks at either end
// trimmed, cut to kNameLimit code points. Empty when nothing is left.
std::string CleanName(std::string_view typed);
// The stored name, cleaned (empty when none is stored).
std::string Name();
// Stores CleanName(typed) when it is not empty and says whether it did; an empty one
// leaves the stored name as it was.
bool StoreName(std::string_view typed);

// The stored picture index when it is one of `count` pictures, else 0 (with one log line).
int PictureIndex(int count);

}  // namespace PlayerProfile
