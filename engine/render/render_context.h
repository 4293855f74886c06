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
// rasterised at the window's resolution so it stays sharp: it waits, and goes over the picture on the window when
// the picture is shown at the end of the frame. A plain colour later drawn over the whole of a waiting text (a dim
// behind a dialog, a fade) goes into the picture and mixes into the text's colour, which comes to the same; any
// other drawing over part of a waiting text shows the picture and the text at once, and the rest of the frame is
// drawn on the window itself. Fully transparent rows of art are left out, fully opaque ones copied unblended, and
// rows that a later draw covers from edge to edge with opaque pixels (HideRows) not drawn at all.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/rect.h"
#include "engine/render/text_style.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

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
  // Rows that a later draw covers with opaque pixels across the whole screen: art drawn at a whole zoom leaves
  // them out until this is called again (an empty span hides nothing).
  void HideRows(RowSpan rows) { hidden_ = rows; }

  // Engine-internal.
  SDL_Renderer* sdl() const { return renderer_; }
  // Starts a frame cleared to `background` (opaque): into the picture when `scaled` (and the renderer can), else
  // straight on the window; letterbox bars are black.
  void BeginFrame(bool scaled, Color background);
  // Shows the picture, scaled, on the window, and goes on drawing there. Does nothing once shown.
  void ShowPicture();
  bool drawingPicture() const { return inPicture_; }
  // Real pixels per logical pixel, so text is rasterised sharp at the window's resolution.
  void SetOutputScale(float scale) { outputScale_ = scale < 1 ? 1 : scale; }
  float outputScale() const { return outputScale_; }
  void EndFrame();                 // ages the text cache
  size_t cachedTextCount() const;  // for tests and the debug window
  // What the frame cost the renderer so far: calls, and pixels written (real pixels: on a window twice the game's
  // size a logical pixel drawn there counts four), those blended apart (they read what lies below as well).
  struct DrawCounts {
    long calls = 0;
    double pixels = 0, blendedPixels = 0;
  };
  const DrawCounts& counts() const { return counts_; }
  void ResetCounts() { counts_ = {}; }

 private:
  void ApplyClip();
  void Clear(Color color);  // the whole present target
  void Blit(SDL_Texture* texture, int width, int height, const Rect& dst, Color c);
  // Before drawing into `target` while text waits for the window: true when the draw may go into the picture (it
  // misses the waiting text, or is a plain `fill` colour over the whole of each text it meets, which then takes
  // the colour into its own); otherwise the picture is shown first and false returned.
  bool MayDrawUnderWaitingText(const Rect& target, const Color* fill);
  // One copy of a part of `texture`; `opaque`: every pixel of the part is opaque (copied without blending when the
  // tint is opaque too).
  void DrawPart(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, Color tint, float angleDegrees,
                Vec2 pivot, bool flipX, bool flipY, bool opaque);
  // Counts one draw into `dst` (logical pixels) on the present target, as far as the target and the clip show it.
  void Count(float x, float y, float w, float h, bool blended, bool clipped = true);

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
  RowSpan hidden_;
  DrawCounts counts_;
  struct WaitingText {
    SDL_Texture* texture;
    int width, height;  // raster pixels
    Rect dst, seen;     // where it goes, and what of that its clip shows
    Color color;
    Rect clip;
    bool clipped;
  };
  std::vector<WaitingText> waiting_;  // drawn while the picture was, to go over it on the window
};

}  // namespace engine
