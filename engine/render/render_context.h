#pragma once
// Drawing on the logical 640x360 screen (x right, y down, whole pixels are crisp). Screen passes (the UI canvas,
// the debug window) and the world's drawables receive one of these from Graphics.
//
//   ctx.DrawTexture(texture, Rect{10, 10, 32, 32}, Color{1, 1, 1, 0.5f});      // whole texture, tinted
//   ctx.DrawTexture(nullptr, Rect{0, 0, 640, 360}, Color{0, 0, 0, 0.3f});      // null: a filled rectangle
//   ctx.DrawSprite(*sprite, Rect{x, y, w, h}, Color::White());
//   ctx.DrawNineSlice(*panelSprite, Rect{100, 80, 200, 120}, Color::White(), 2);  // borders scaled 2x
//   ctx.DrawText(*font, "Coins 12", Vec2{320, 8}, style);                      // TextStyle: size, align, outline
//   ctx.PushClip(Rect{...}); ... ctx.PopClip();
// Text textures are cached and made again only when the string (or style size) changes.
//
// In a window larger than the game, a frame is drawn into one picture at the game's own 640x360 (every sprite 1:1,
// the cheapest copy there is) and that picture is scaled to the window once, nearest and letterboxed. Text is
// rasterised at the window's resolution so it stays sharp: the first text of a frame shows the picture, and the
// rest of the frame (UI above that text, the overlay, the debug window) is drawn on the window itself.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/rect.h"
#include "engine/render/text_style.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;
struct Sprite;
class Font;
class TextCache;

class RenderContext {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  explicit RenderContext(SDL_Renderer* renderer);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  int width() const { return kWidth; }
  int height() const { return kHeight; }

  // A part of a texture (`source` in texture pixels) into `target` (logical pixels), tinted, optionally turned by
  // `angleDegrees` clockwise on screen about `pivot` (relative to the target's top-left) and mirrored.
  void DrawTexture(const Texture& texture, const Rect& source, const Rect& target, Color tint = Color::White(),
                   float angleDegrees = 0, Vec2 pivot = {}, bool flipX = false, bool flipY = false);
  // The whole texture, or a filled rectangle when `texture` is null.
  void DrawTexture(const Texture* texture, const Rect& target, Color tint = Color::White());
  void FillRect(const Rect& target, Color color);
  void DrawSprite(const Sprite& sprite, const Rect& target, Color tint = Color::White(), bool flipX = false,
                  bool flipY = false);
  // Nine-slice: corners keep their size (times `borderScale`), edges and centre stretch. A sprite without slice
  // borders is drawn stretched.
  void DrawNineSlice(const Sprite& sprite, const Rect& target, Color tint = Color::White(), float borderScale = 1);

  // Text anchored at `at` as the style's alignment says. Returns the rectangle the text covers.
  Rect DrawText(const Font& font, std::string_view text, Vec2 at, const TextStyle& style);
  Vec2 MeasureText(const Font& font, std::string_view text, const TextStyle& style) const;

  // Clipping to a screen rectangle; nested clips intersect.
  void PushClip(const Rect& clip);
  void PopClip();

  // Engine-internal.
  SDL_Renderer* sdl() const { return renderer_; }
  // Starts a frame: into the picture when `scaled` (and the renderer can), else straight on the window; either
  // way the window is cleared to black.
  void BeginFrame(bool scaled);
  // Shows the picture, scaled, on the window, and goes on drawing there. Does nothing once shown.
  void ShowPicture();
  bool drawingPicture() const { return inPicture_; }
  // Real pixels per logical pixel, so text is rasterised sharp at the window's resolution.
  void SetOutputScale(float scale) { outputScale_ = scale < 1 ? 1 : scale; }
  float outputScale() const { return outputScale_; }
  void EndFrame();                 // ages the text cache
  size_t cachedTextCount() const;  // for tests and the debug window
  long drawCalls() const { return drawCalls_; }
  void ResetDrawCalls() { drawCalls_ = 0; }

 private:
  void ApplyClip();

  static constexpr int kMaxPrescale = 4;

  SDL_Renderer* renderer_;
  SDL_Texture* picture_ = nullptr;
  bool pictureFailed_ = false;
  bool inPicture_ = false;
  bool software_ = false;
  float outputScale_ = 1;
  std::unique_ptr<TextCache> text_;
  std::vector<Rect> clips_;
  bool clippedAway_ = false;  // the innermost clip is empty
  long drawCalls_ = 0;
};

}  // namespace engine
