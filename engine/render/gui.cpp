/*
 * Records GUI draws as commands in one process-wide list and replays them later through a
 * RenderContext. Colour and depth are copied into a command when it is queued, so changing them
 * afterwards leaves earlier draws as they were. A pass runs as BeginPass, then the draw calls,
 * then DrawCommands, which leaves the list filled until the next BeginPass. Commands hold plain
 * pointers to textures, sprites and fonts, so those must outlive the replay. The shared state has
 * no lock, so calls must not overlap between threads.
 */
#include "engine/render/gui.h"

#include <algorithm>
#include <numeric>

#include "engine/render/font.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine::gui {

namespace {
// A pass that nobody draws (OnGUI called by hand in a test) must not grow without end.
constexpr size_t kMaxCommands = 100000;

struct PassState {
  std::vector<Command> commands;
  Color color = Color::White();
  int depth = 0;
};

PassState& State() {
  static PassState state;
  return state;
}

// Once the list is full, further commands are dropped silently and the earlier ones stay.
void Add(Command c) {
  PassState& s = State();
  if (s.commands.size() >= kMaxCommands) return;
  c.depth = s.depth;
  s.commands.push_back(std::move(c));
}
}  // namespace

void DrawTexture(const Rect& screenRect, const Texture* texture) { DrawTexture(screenRect, texture, State().color); }

void DrawTexture(const Rect& screenRect, const Texture* texture, Color color) {
  Command c;
  c.kind = Command::Kind::Texture;
  c.rect = screenRect;
  c.texture = texture;
  c.color = color;
  Add(std::move(c));
}

void DrawSprite(const Rect& screenRect, const Sprite* sprite) {
  // DrawCommands dereferences the sprite, so a null one must not get into the list.
  if (!sprite) return;
  Command c;
  c.kind = Command::Kind::Sprite;
  c.rect = screenRect;
  c.sprite = sprite;
  c.color = State().color;
  Add(std::move(c));
}

void DrawText(Vec2 at, const std::string& text, const Font* font, const TextStyle& style) {
  if (!font || text.empty()) return;
  Command c;
  c.kind = Command::Kind::Text;
  // Only the corner is used for text; its extent follows from the font and style at replay.
  c.rect = {at.x, at.y, 0, 0};
  c.font = font;
  c.text = text;
  c.style = style;
  c.color = State().color;
  Add(std::move(c));
}

void SetColor(Color color) { State().color = color; }
Color GetColor() { return State().color; }
void SetDepth(int depth) { State().depth = depth; }
int GetDepth() { return State().depth; }
float ScreenWidth() { return static_cast<float>(RenderContext::kWidth); }
float ScreenHeight() { return static_cast<float>(RenderContext::kHeight); }

void BeginPass() {
  PassState& s = State();
  s.commands.clear();
  s.color = Color::White();
  s.depth = 0;
}

const std::vector<Command>& Commands() { return State().commands; }

void DrawCommands(RenderContext& ctx) {
  const auto& commands = State().commands;
  // Indices are sorted rather than the commands, so Commands() still reports the order of the
  // calls.
  std::vector<size_t> order(commands.size());
  std::iota(order.begin(), order.end(), 0);
  // Deeper first, so lower depths end up on top; equal depths in the order they were asked for.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return commands[a].depth > commands[b].depth; });
  for (size_t i : order) {
    const Command& c = commands[i];
    switch (c.kind) {
      case Command::Kind::Texture:
        ctx.DrawTexture(c.texture, c.rect, c.color);
        break;
      case Command::Kind::Sprite:
        ctx.DrawSprite(*c.sprite, c.rect, c.color);
        break;
      case Command::Kind::Text: {
        // Tints a copy, since the stored command is const: a style red of 0.5 under a current red
        // of 0.5 draws as 0.25.
        TextStyle style = c.style;
        style.color = Color{style.color.r * c.color.r, style.color.g * c.color.g, style.color.b * c.color.b,
                            style.color.a * c.color.a};
        ctx.DrawText(*c.font, c.text, {c.rect.x, c.rect.y}, style);
        break;
      }
    }
  }
}

}  // namespace engine::gui
