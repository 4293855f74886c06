#include "engine/render/advert_screen.h"

#include <cmath>
#include <string>

#include "engine/content/content_error.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/local_adverts.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

constexpr float kWidth = RenderContext::kWidth;
constexpr float kHeight = RenderContext::kHeight;
constexpr const char* kCardFont = "system:DejaVuSans-Bold";  // the UI's own
constexpr float kVideoScrollSpeed = 60;  // logical pixels a second of the near hills in the video

const Sprite* SpriteOrNull(const std::string& path) {
  try {
    return Runtime::Current().assets.Get<Sprite>(path);
  } catch (const ContentError&) {
    return nullptr;  // content without the Mountain's scenery: the card falls back to plain colours
  }
}

const Font* CardFont() {
  try {
    return Runtime::Current().assets.Get<Font>(kCardFont);
  } catch (const ContentError&) {
    return nullptr;
  }
}

void Text(RenderContext& ctx, const std::string& text, Vec2 at, int size, Color color = Color::White(),
          TextAlign align = TextAlign::Center) {
  const Font* font = CardFont();
  if (!font) return;
  TextStyle style;
  style.size = size;
  style.color = color;
  style.align = align;
  style.valign = TextVAlign::Middle;
  style.outline = 1;
  ctx.DrawText(*font, text, at, style);
}

}  // namespace

Rect AdvertScreen::CloseButtonRect() { return {kWidth - 44, 8, 36, 36}; }

void AdvertScreen::AttachToGraphics() {
  if (attached_) return;
  Graphics* g = Graphics::Current();
  if (!g) return;
  g->AddScreenPass(kScreenPassOrder, [this](RenderContext& ctx) { Draw(ctx); });
  attached_ = true;
}

bool AdvertScreen::ClosePressed() const {
  Input* input = Runtime::Current().GetSystem<Input>();
  if (!input) return false;
  if (input->GetButtonDown("Escape") || input->GetButtonDown("Submit")) return true;
  const Rect close = CloseButtonRect();
  for (const Pointer& p : input->pointers())
    if (p.pressedThisFrame && close.Contains(p.position.x, p.position.y)) return true;
  return false;
}

void AdvertScreen::BeginFrame() {
  AttachToGraphics();
  Runtime& rt = Runtime::Current();
  // A press of the frame the advert came up on was meant for the game, not for the close button.
  const bool upBefore = adverts_.screen() != nullptr;
  adverts_.Advance(rt.time.realDeltaTime);
  if (upBefore && adverts_.screen() && ClosePressed()) adverts_.Close();
  // The frame of the close stays covered, so the press that closed the advert never reaches a button under it.
  rt.SetCover(this, upBefore || adverts_.screen() != nullptr);
}

void AdvertScreen::EndFrame() { Runtime::Current().SetCover(this, adverts_.screen() != nullptr); }

void AdvertScreen::Draw(RenderContext& ctx) {
  const AdvertScreenState* s = adverts_.screen();
  if (!s) return;
  if (s->kind == AdvertScreenState::Kind::Interstitial) DrawInterstitial(ctx, *s);
  else DrawRewarded(ctx, *s);
  DrawCloseButton(ctx, *s);
  std::string tag = std::string("Advert - ") + (s->personalised ? "personalised" : "non-personalised");
  Text(ctx, tag, {8, kHeight - 10}, 9, {1, 1, 1, 0.8f}, TextAlign::Left);
}

// The three layers of the Mountain's backdrop, the near hills shifted by `scroll` and repeated.
void AdvertScreen::DrawScenery(RenderContext& ctx, float scroll) {
  const Sprite* sky = SpriteOrNull("sprites/bg_mountain_sky.json#main");
  const Sprite* far = SpriteOrNull("sprites/bg_mountain_far.json#main");
  const Sprite* near = SpriteOrNull("sprites/bg_mountain_near.json#main");
  const Rect full{0, 0, kWidth, kHeight};
  if (sky) ctx.DrawSprite(*sky, full);
  else ctx.FillRect(full, {0.45f, 0.7f, 0.95f, 1});
  const float farShift = std::fmod(scroll * 0.4f, kWidth);
  const float nearShift = std::fmod(scroll, kWidth);
  for (int k = 0; k < 2; ++k) {
    if (far) ctx.DrawSprite(*far, {k * kWidth - farShift, 0, kWidth, kHeight});
    if (near) ctx.DrawSprite(*near, {k * kWidth - nearShift, 0, kWidth, kHeight});
  }
}

void AdvertScreen::DrawInterstitial(RenderContext& ctx, const AdvertScreenState&) {
  DrawScenery(ctx, 0);
  const Rect panel{kWidth / 2 - 190, 70, 380, 190};
  ctx.FillRect(panel, {0.08f, 0.1f, 0.2f, 0.78f});
  Text(ctx, "Pokko's World", {kWidth / 2, 112}, 34, {1, 0.86f, 0.35f, 1});
  Text(ctx, "Run, jump and punch your way through", {kWidth / 2, 160}, 14);
  Text(ctx, "the Mountain, the Dungeon and the Winter!", {kWidth / 2, 180}, 14);
  Text(ctx, "42 stages - 126 stars - free to play", {kWidth / 2, 222}, 12, {0.8f, 0.9f, 1, 1});
}

void AdvertScreen::DrawRewarded(RenderContext& ctx, const AdvertScreenState& s) {
  DrawScenery(ctx, s.elapsed * kVideoScrollSpeed);
  ctx.FillRect({0, 0, kWidth, 40}, {0, 0, 0, 0.55f});
  Text(ctx, "Rewarded video", {kWidth / 2, 20}, 16);
  // The progress of the video along the bottom.
  const float done = std::min(s.elapsed / AdvertScreenState::kRewardedLength, 1.0f);
  ctx.FillRect({0, kHeight - 26, kWidth, 6}, {0, 0, 0, 0.6f});
  ctx.FillRect({0, kHeight - 26, kWidth * done, 6}, {1, 0.8f, 0.2f, 1});
  if (s.rewardEarned) {
    ctx.FillRect({kWidth / 2 - 150, kHeight / 2 - 34, 300, 68}, {0.08f, 0.1f, 0.2f, 0.8f});
    Text(ctx, "Reward earned!", {kWidth / 2, kHeight / 2 - 10}, 22, {1, 0.86f, 0.35f, 1});
    Text(ctx, "Close the video to collect it", {kWidth / 2, kHeight / 2 + 16}, 12);
  } else {
    Text(ctx, "Reward in " + std::to_string(s.secondsLeft()) + " s", {kWidth / 2, kHeight - 44}, 14);
  }
}

// Before the advert may be closed the button shows the seconds left; a video closed early pays nothing, and says so.
void AdvertScreen::DrawCloseButton(RenderContext& ctx, const AdvertScreenState& s) {
  const Rect r = CloseButtonRect();
  const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  ctx.FillRect(r, {0, 0, 0, 0.6f});
  if (!s.closable()) {
    Text(ctx, std::to_string(s.secondsLeft()), centre, 16, {0.8f, 0.8f, 0.8f, 1});
    return;
  }
  Text(ctx, "X", centre, 18);
  if (s.kind == AdvertScreenState::Kind::Rewarded && !s.rewardEarned)
    Text(ctx, "Close now: no reward", {r.x - 8, centre.y}, 11, {1, 0.85f, 0.85f, 1}, TextAlign::Right);
}

}  // namespace engine
