#pragma once
// Objects are referred to by slot index plus generation, so a reference to a destroyed object reads as gone
// instead of dangling.
#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  constexpr bool IsNull() const { return generation == 0; }
  constexpr explicit operator bool() const { return generation != 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  // Both halves in 64 bits first: size_t is 32 bits wide on wasm32, where shifting it by 32 is undefined.
  size_t operator()(const engine::ObjectId& id) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(id.generation) << 32) | id.index);
  }
};
