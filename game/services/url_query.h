#pragma once
// Building web addresses: every parameter value is percent-encoded, so spaces, apostrophes, ampersands, hashes
// and any other byte travel as data and can never end a parameter or start a new one.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::url {

// Every byte but the unreserved letters, digits and "-._~" becomes %XX (upper-case hex); a space is %20.
std::string Encode(std::string_view value);

// base + "?" + name=value pairs joined with "&", each value encoded.
std::string WithQuery(std::string_view base, const std::vector<std::pair<std::string, std::string>>& parameters);

}  // namespace game::url
