#pragma once
// A headless picture for render tests: a runtime with Graphics, a camera, sprites over textures made in code, and
// a frame read back as pixels through a real PNG screenshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace render_test {

// 0xRRGGBBAA of an opaque colour.
constexpr uint32_t Rgb(uint32_t rgb) { return (rgb << 8) | 0xFFu; }
constexpr uint32_t kRed = Rgb(0xFF0000), kGreen = Rgb(0x00FF00), kBlue = Rgb(0x0000FF), kYellow = Rgb(0xFFFF00);
constexpr uint32_t kSky = Rgb(0x204060), kBlack = Rgb(0x000000), kWhite = Rgb(0xFFFFFF);

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
  static Picture Load(const std::filesystem::path& file);
};

class RenderScene : public ::testing::Test {
 protected:
  explicit RenderScene(engine::WindowOptions options = {.headless = true});

  // 16x16 pixels at 16 per unit (drawn 2x, like the game's art): top-left red, top-right green, bottom-left blue,
  // bottom-right yellow.
  const engine::Sprite& Quadrants();
  // One plain colour, `pixels` wide and high, one unit in size.
  const engine::Sprite& Plain(uint32_t rgba, int pixels = 16);
  // A sprite 1 unit wide (32 screen pixels at the default camera) with its pivot at the centre.
  engine::SpriteRenderer& AddSprite(const engine::Sprite& sprite, engine::Vec3 position, int sortingOrder = 0);

  // Renders one frame and reads it back.
  Picture Shoot();

  engine::Runtime rt;
  engine::Graphics* gfx = nullptr;
  engine::Camera* camera = nullptr;

 private:
  std::vector<std::unique_ptr<engine::Texture>> textures_;
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  std::filesystem::path dir_;
};

}  // namespace render_test
