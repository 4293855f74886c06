#pragma once
// Numbers written as text by people and by the game (replay files, the command line, method arguments in
// content), read the same on every build: an optional '-', digits with an optional '.' and fraction (or a
// fraction alone), and an optional exponent ("12", "-0.5", ".25", "3e-2"). Nothing else is a number: no '+',
// no spaces, no hexadecimal, no "inf" or "nan", and no value beyond the type's range. The value is the nearest
// one the type holds, as the standard library reads it.
//   double d;  if (engine::ParseDecimal("0.25", d)) ...
#include <string_view>

namespace engine {

bool ParseDecimal(std::string_view text, double& out);
bool ParseDecimal(std::string_view text, float& out);

}  // namespace engine
