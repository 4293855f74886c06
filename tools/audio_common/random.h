#pragma once

#include <cstdint>

namespace audio {

// Small deterministic generator, so that every render of a sound is identical.
class Random {
 public:
  explicit Random(uint32_t seed = 0x9E3779B9u) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

  uint32_t NextU32() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

  // Uniform in [-1, 1).
  float NextSigned() { return static_cast<float>(NextU32() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

 private:
  uint32_t state_;
};

// Stable seed from a name (FNV-1a), so a sound keeps its noise when others are added.
constexpr uint32_t SeedFromName(const char* text, uint32_t salt = 0) {
  uint32_t hash = 2166136261u ^ salt;
  for (; *text != '\0'; ++text) {
    hash ^= static_cast<uint8_t>(*text);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace audio
