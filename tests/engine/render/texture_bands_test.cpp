// Art drawn at a whole zoom is drawn row band by row band: fully transparent rows are left out, fully opaque rows
// copied without blending and the rest blended over the columns that show; mirrored either way, the picture is
// the one a single blended copy would give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/engine/render/render_scene.h"

namespace render_test {
namespace {

// 8 x 16 art pixels: 3 empty rows, 3 rows of a half-see-through shape over a few columns, 10 opaque rows striped so
// a mirrored band shows in the wrong place.
constexpr uint32_t kHalfRed = 0xFF000080u;
std::vector<uint32_t> Layer() {
  std::vector<uint32_t> px(8 * 16, 0);
  for (int y = 3; y < 6; ++y)
    for (int x = 2; x < 5; ++x) px[y * 8 + x] = kHalfRed;
  for (int y = 6; y < 16; ++y)
    for (int x = 0; x < 8; ++x) px[y * 8 + x] = (x + y) % 3 == 0 ? kBlue : kYellow;
  return px;
}

class TextureBandsTest : public RenderScene {};

TEST_F(TextureBandsTest, BandsDrawTheSamePictureForEveryMirroring) {
  auto texture = engine::Texture::FromPixels(8, 16, Layer());
  engine::Sprite layer;
  layer.texture = texture.get();
  layer.rect = {0, 0, 8, 16};
  layer.pixelsPerUnit = 16;  // drawn 2x
  layer.pivot = {0.5f, 0.5f};  // centred, so mirroring leaves it in place
  const std::vector<uint32_t> art = Layer();
  // 128/255 red over the sky (0x204060).
  const uint32_t halfOverSky = Rgb((0x8F << 16) | (0x20 << 8) | 0x30);
  for (const bool flipX : {false, true})
    for (const bool flipY : {false, true}) {
      SCOPED_TRACE(testing::Message() << "flipX " << flipX << " flipY " << flipY);
      auto& r = AddSprite(layer, {0, 0, 0});
      r.flipX = flipX;
      r.flipY = flipY;
      Picture p = Shoot();
      // The sprite's centre is the screen's (320, 180): its top-left at (312, 164); each art pixel is 2x2 there.
      int wrong = 0;
      for (int ay = 0; ay < 16; ++ay)
        for (int ax = 0; ax < 8; ++ax) {
          const uint32_t source = art[(flipY ? 15 - ay : ay) * 8 + (flipX ? 7 - ax : ax)];
          uint32_t want = source == 0 ? kSky : source == kHalfRed ? halfOverSky : source;
          const uint32_t got = p.At(312 + 2 * ax + 1, 164 + 2 * ay + 1);
          bool near = true;
          for (int shift = 8; shift < 32; shift += 8)
            near = near && std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) <= 2;
          wrong += !near;
        }
      EXPECT_EQ(wrong, 0);
      const auto& counts = gfx->context().counts();
      EXPECT_EQ(counts.blendedPixels, 3 * 3 * 4) << "only the shape's rows and columns are blended";
      r.gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace render_test
