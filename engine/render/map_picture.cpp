/*
 * Draws a map piece by piece through the game's own renderer and joins the pieces into one PNG.
 * Each view is drawn with DrawWorld, read back from the renderer and copied to its place in a
 * large surface. The result is an error text, or whatever SavePng returns at the end. The camera
 * object is moved along and stays at the last view.
 */
#include "engine/render/map_picture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/png_output.h"
#include "engine/render/render_context.h"

namespace engine {

namespace {
// Lets each early return free the surfaces made so far.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
}  // namespace

std::string SaveMapPicture(Graphics& graphics, GameObject& camera, Vec2 size, const std::filesystem::path& file) {
  const Camera* lens = camera.GetComponent<Camera>();
  if (!lens) return "the camera object has no camera";
  SDL_Renderer* renderer = graphics.window().sdlRenderer();
  int outW = 0, outH = 0;
  graphics.window().OutputSize(outW, outH);
  // Pieces are placed by pixels per unit, so one output pixel must be one logical pixel.
  if (outW != RenderContext::kWidth || outH != RenderContext::kHeight)
    return "a map picture is drawn at the game's own size; run it with --headless";

  CameraView view{{}, lens->orthographicSize};
  const float ppu = view.PixelsPerUnit();
  const float viewW = 2 * view.HalfWidth(), viewH = 2 * view.orthographicSize;
  // At the default 32 pixels per unit, a map of 40 x 22.5 units gives a picture of 1280 x 720.
  const int width = static_cast<int>(std::lround(size.x * ppu));
  const int height = static_cast<int>(std::lround(size.y * ppu));
  if (width <= 0 || height <= 0) return "the map has no size";
  Surface picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  Surface shot(SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_RGBA32));
  if (!picture || !shot) return SDL_GetError();

  Color sky = lens->backgroundColor;
  sky.a = 1;
  const float z = camera.transform().position().z;
  // Views from the top-left corner of the map, row by row, each inside the map as a bounded camera would stand;
  // the last view of a row or column is pushed back to the map's edge and overlaps the one before it.
  for (int row = 0; row * viewH < size.y; ++row) {
    for (int column = 0; column * viewW < size.x; ++column) {
      // With views 20 wide, a map 50 wide takes three columns; the third would start at 40 and is
      // pushed back to 30. On a map narrower than the view the outer max keeps left at 0.
      const float left = std::max(0.0f, std::min(column * viewW, size.x - viewW));
      const float top = std::max(0.0f, std::min(row * viewH, size.y - viewH));
      // top counts down from the map's upper edge while world y goes up, hence the subtraction.
      // The map's lower-left corner is taken to be (0, 0).
      view.center = {left + viewW / 2, size.y - top - viewH / 2};
      camera.transform().SetPosition(Vec3{view.center, z});
      // DrawWorld does not clear, so the opaque sky has to cover the previous view first.
      graphics.context().FillRect(Rect{0, 0, RenderContext::kWidth, RenderContext::kHeight}, sky);
      graphics.DrawWorld(Runtime::Current().objects, view);
      if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0)
        return SDL_GetError();
      SDL_Rect at{static_cast<int>(std::lround(left * ppu)), static_cast<int>(std::lround(top * ppu)), outW, outH};
      // Copies pixels as they are, alpha included; blending would mix overlapping views wherever
      // alpha is below full.
      SDL_SetSurfaceBlendMode(shot.get(), SDL_BLENDMODE_NONE);
      if (SDL_BlitSurface(shot.get(), nullptr, picture.get(), &at) != 0) return SDL_GetError();
    }
  }
  return SavePng(picture.get(), file);
}

}  // namespace engine
