#pragma once
// How a piece of text is drawn: size, colour, alignment, and an outline or shadow so it reads over busy scenery.
#include "engine/core/math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
  int size = 16;                       // pixel height of a line, in logical pixels
  Color color = Color::White();
  TextAlign align = TextAlign::Left;   // the anchor point is the left edge, the centre or the right edge
  TextVAlign valign = TextVAlign::Top; // the anchor point is the top, the middle or the bottom
  int outline = 0;                     // outline width in logical pixels, 0 for none
  Color outlineColor = Color::Black();
  bool shadow = false;
  Vec2 shadowOffset{1, 1};
  Color shadowColor{0, 0, 0, 0.6f};
  float wrapWidth = 0;                 // break lines wider than this (logical pixels); 0: only at '\n'
};

}  // namespace engine
