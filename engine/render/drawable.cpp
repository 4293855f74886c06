/*
 * Hands out rising creation numbers, the last tie-break when drawables are sorted.
 */
#include "engine/render/drawable.h"

namespace engine {

uint64_t Drawable::NextOrder() {
  static uint64_t next = 0;
  return next++;
}

}  // namespace engine
