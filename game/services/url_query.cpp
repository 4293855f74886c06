/*
 * Builds web addresses by appending percent-encoded parameter values to a base address.
 */
#include "game/services/url_query.h"

namespace game::url {

std::string Encode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // The unsigned type keeps bytes above 127 positive, so both kHex indexes stay within 0 to 15:
  // byte 0xC3 becomes %C3.
  for (unsigned char c : value) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string WithQuery(std::string_view base, const std::vector<std::pair<std::string, std::string>>& parameters) {
  std::string out(base);
  char separator = '?';
  for (const auto& [name, value] : parameters) {
    out += separator;
    // Names go in unencoded, so they must already be plain.
    out += name;
    out += '=';
    out += Encode(value);
    separator = '&';
  }
  return out;
}

}  // namespace game::url
