/*
 * Builds the scene the render tests share and turns a rendered frame into pixels they can compare.
 * The constructor sets up Graphics and a camera at the origin, the sprite helpers make textures in
 * memory, and Shoot() sends a frame through a PNG file and Picture::Load(). The fixture owns
 * textures and sprites until the test ends, because sprites and renderers point at them without
 * owning them.
 */
#include "tests/engine/render/render_scene.h"

#include <SDL.h>
#include <unistd.h>
#include <SDL_image.h>

#include "engine/core/game_object.h"

namespace render_test {

Picture Picture::Load(const std::filesystem::path& file) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  // An unreadable file gives an empty picture, on which any At() throws.
  if (!loaded) return p;
  // This format packs each pixel into one 32-bit value with red in the top byte, so pixels compare
  // directly with kRed and the others on any byte order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(loaded);
  p.width = rgba->w;
  p.height = rgba->h;
  p.pixels.resize(static_cast<size_t>(p.width) * p.height);
  // Rows are found through pitch, since a surface may pad them beyond width * 4 bytes.
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      p.pixels[static_cast<size_t>(y) * p.width + x] =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch)[x];
  SDL_FreeSurface(rgba);
  return p;
}

RenderScene::RenderScene(engine::WindowOptions options) : rt(POKKO_TEST_CONTENT_DIR) {
  gfx = &rt.AddSystem(std::make_unique<engine::Graphics>(std::move(options)));
  auto& cam = rt.objects.Create("Main Camera");
  cam.transform().SetPosition(engine::Vec3{0, 0, -10});
  camera = &cam.AddComponent<engine::Camera>();
  // The same colour as kSky, so untouched background can be compared exactly.
  camera->backgroundColor = {0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1};
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Parallel test processes (and parallel test runs) each get a folder of their own.
  dir_ = std::filesystem::path(::testing::TempDir()) / ("pokko_render-" + std::to_string(::getpid())) /
         info->test_suite_name() / info->name();
  std::filesystem::create_directories(dir_);
}

const engine::Sprite& RenderScene::Quadrants() {
  std::vector<uint32_t> px(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) px[y * 16 + x] = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kYellow);
  // Sat in the middle of a wider picture, so a mirrored draw must pick the right part of it.
  std::vector<uint32_t> wide(40 * 16, kWhite);
  // The quadrants take columns 4 to 19. Mirroring across the whole texture would read columns 20
  // to 35 instead, which are all white.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) wide[y * 40 + 4 + x] = px[y * 16 + x];
  textures_.push_back(engine::Texture::FromPixels(40, 16, wide));
  auto s = std::make_unique<engine::Sprite>();
  s->texture = textures_.back().get();
  s->rect = {4, 0, 16, 16};
  s->pixelsPerUnit = 16;
  sprites_.push_back(std::move(s));
  return *sprites_.back();
}

const engine::Sprite& RenderScene::Plain(uint32_t rgba, int pixels) {
  textures_.push_back(
      engine::Texture::FromPixels(pixels, pixels, std::vector<uint32_t>(static_cast<size_t>(pixels) * pixels, rgba)));
  auto s = std::make_unique<engine::Sprite>();
  s->texture = textures_.back().get();
  s->rect = {0, 0, static_cast<float>(pixels), static_cast<float>(pixels)};
  // Pixels per unit equal to the width keeps the sprite one unit wide at any texture size.
  s->pixelsPerUnit = static_cast<float>(pixels);
  sprites_.push_back(std::move(s));
  return *sprites_.back();
}

engine::SpriteRenderer& RenderScene::AddSprite(const engine::Sprite& sprite, engine::Vec3 position, int sortingOrder) {
  auto& go = rt.objects.Create("sprite");
  go.transform().SetPosition(position);
  auto& r = go.AddComponent<engine::SpriteRenderer>();
  r.sprite = &sprite;
  r.sortingOrder = sortingOrder;
  return r;
}

Picture RenderScene::Shoot() {
  std::filesystem::path file = dir_ / "shot.png";
  // All shots of a test share one file, so the old one goes first; otherwise a failed shot would
  // return the previous picture.
  std::filesystem::remove(file);
  gfx->RequestScreenshot(file);
  rt.Frame(1.0f / 60);
  EXPECT_EQ(gfx->lastScreenshotError(), "");
  return Picture::Load(file);
}

}  // namespace render_test
