#pragma once
// The immediate overlay, for OnGUI: draws collected during the GUI pass are drawn after the world and the UI,
// ordered by depth (lower depth drawn later, so on top), then by the order they were asked for.
//   void OnGUI() override {
//     engine::gui::SetColor({0, 0, 0, alpha});
//     engine::gui::SetDepth(-1000);
//     engine::gui::DrawTexture({0, 0, engine::gui::ScreenWidth(), engine::gui::ScreenHeight()}, fadeTexture);
//   }
// Screen rectangles are logical pixels (640x360, y down). Colour and depth reset at the start of every pass.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/rect.h"
#include "engine/render/text_style.h"

namespace engine {

class Texture;
struct Sprite;
class Font;
class RenderContext;

namespace gui {

// Stretches `texture` over the rectangle, tinted by the current colour (or `color`); null draws plain colour.
void DrawTexture(const Rect& screenRect, const Texture* texture = nullptr);
void DrawTexture(const Rect& screenRect, const Texture* texture, Color color);
void DrawSprite(const Rect& screenRect, const Sprite* sprite);
void DrawText(Vec2 at, const std::string& text, const Font* font, const TextStyle& style);

void SetColor(Color color);
Color GetColor();
void SetDepth(int depth);
int GetDepth();
float ScreenWidth();
float ScreenHeight();

// Engine side.
struct Command {
  enum class Kind { Texture, Sprite, Text } kind = Kind::Texture;
  Rect rect;
  const Texture* texture = nullptr;
  const Sprite* sprite = nullptr;
  const Font* font = nullptr;
  std::string text;
  TextStyle style;
  Color color;
  int depth = 0;
};
void BeginPass();                         // forgets the last pass, resets colour and depth
const std::vector<Command>& Commands();   // in the order asked for
void DrawCommands(RenderContext& ctx);    // in drawing order

}  // namespace gui
}  // namespace engine
