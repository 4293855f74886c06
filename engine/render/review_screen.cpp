/*
 * Shows a rating card over the game and turns key and pointer presses into calls on LocalReview,
 * which is asked whether the card is up and how many stars are chosen. BeginFrame adds the drawing
 * pass, takes the answer and sets the runtime's cover; EndFrame sets the cover again. Draw runs
 * from that pass and does nothing while the card is down. Drawing and hit testing share the same
 * rectangle functions, so a star or button moved there moves in both.
 */
#include "engine/render/review_screen.h"

#include <string>

#include "engine/content/content_error.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/local_review.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

constexpr float kWidth = RenderContext::kWidth;
constexpr Rect kCard{kWidth / 2 - 150, 92, 300, 176};
constexpr const char* kCardFont = "system:DejaVuSans-Bold";  // the UI's own

void Text(RenderContext& ctx, const std::string& text, Vec2 at, int size, Color color = Color::White()) {
  const Font* font = nullptr;
  try {
    font = Runtime::Current().assets.Get<Font>(kCardFont);
  } catch (const ContentError&) {
    // Without the font the card is still drawn and can be answered, just with no text.
    return;
  }
  TextStyle style;
  style.size = size;
  style.color = color;
  style.align = TextAlign::Center;
  style.valign = TextVAlign::Middle;
  style.outline = 1;
  ctx.DrawText(*font, text, at, style);
}

bool PressedIn(const Input& input, const Rect& r) {
  for (const Pointer& p : input.pointers())
    if (p.pressedThisFrame && r.Contains(p.position.x, p.position.y)) return true;
  return false;
}

}  // namespace

// Star 5 starts at 46 + 4 * 44 = 222 and ends at 254, which leaves 46 on the right of the 300-wide
// card, the same as on the left.
Rect ReviewScreen::StarRect(int star) { return {kCard.x + 46 + (star - 1) * 44.0f, kCard.y + 64, 32, 32}; }
Rect ReviewScreen::RateButtonRect() { return {kCard.x + 24, kCard.y + 126, 120, 32}; }
Rect ReviewScreen::NotNowButtonRect() { return {kCard.x + 156, kCard.y + 126, 120, 32}; }

void ReviewScreen::BeginFrame() {
  // Graphics::Current() can be null, so this is tried each frame until it succeeds; the flag keeps
  // the pass from being added twice, which would draw the card twice.
  if (!attached_) {
    if (Graphics* g = Graphics::Current()) {
      g->AddScreenPass(kScreenPassOrder, [this](RenderContext& ctx) { Draw(ctx); });
      attached_ = true;
    }
  }
  Runtime& rt = Runtime::Current();
  const bool upBefore = review_.cardShown();
  if (upBefore) Answer();
  // The frame of the answer stays covered, so its press never reaches a button under the card.
  rt.SetCover(this, upBefore || review_.cardShown());
}

// Brings the cover up to date with a card that opened or closed since BeginFrame.
void ReviewScreen::EndFrame() { Runtime::Current().SetCover(this, review_.cardShown()); }

void ReviewScreen::Answer() {
  Input* input = Runtime::Current().GetSystem<Input>();
  if (!input) return;
  if (input->GetButtonDown("NavLeft")) review_.SetStars(review_.stars() - 1);
  if (input->GetButtonDown("NavRight")) review_.SetStars(review_.stars() + 1);
  // Stars are settled before Rate is called, so a star pressed in the same frame as Submit is
  // already set. Rate is tested first and wins if Not now arrives with it.
  for (int star = 1; star <= LocalReview::kMostStars; ++star)
    if (PressedIn(*input, StarRect(star))) review_.SetStars(star);
  if (input->GetButtonDown("Submit") || PressedIn(*input, RateButtonRect())) review_.Rate();
  else if (input->GetButtonDown("Escape") || PressedIn(*input, NotNowButtonRect())) review_.NotNow();
}

void ReviewScreen::Draw(RenderContext& ctx) {
  if (!review_.cardShown()) return;
  ctx.FillRect({0, 0, kWidth, static_cast<float>(RenderContext::kHeight)}, {0, 0, 0, 0.45f});
  ctx.FillRect(kCard, {0.96f, 0.96f, 0.98f, 1});
  ctx.FillRect({kCard.x, kCard.y, kCard.w, 4}, {0.2f, 0.6f, 0.3f, 1});
  const Color ink{0.15f, 0.15f, 0.2f, 1};
  Text(ctx, "Enjoying Pokko's World?", {kWidth / 2, kCard.y + 24}, 16);
  Text(ctx, "Tap a star to rate it on the store.", {kWidth / 2, kCard.y + 46}, 11, ink);
  // Each picture falls back by itself: if star_full loads and star_empty does not, lit stars are
  // sprites and the others grey squares.
  const Sprite* full = nullptr;
  const Sprite* empty = nullptr;
  try {
    full = Runtime::Current().assets.Get<Sprite>("sprites/ui.json#star_full");
    empty = Runtime::Current().assets.Get<Sprite>("sprites/ui.json#star_empty");
  } catch (const ContentError&) {
  }
  for (int star = 1; star <= LocalReview::kMostStars; ++star) {
    const Rect r = StarRect(star);
    const bool lit = star <= review_.stars();
    if (const Sprite* s = lit ? full : empty) ctx.DrawSprite(*s, r);
    else ctx.FillRect(r, lit ? Color{1, 0.8f, 0.2f, 1} : Color{0.7f, 0.7f, 0.7f, 1});
  }
  ctx.FillRect(RateButtonRect(), {0.2f, 0.6f, 0.3f, 1});
  ctx.FillRect(NotNowButtonRect(), {0.55f, 0.55f, 0.6f, 1});
  const Rect rate = RateButtonRect(), later = NotNowButtonRect();
  Text(ctx, "Rate", {rate.x + rate.w / 2, rate.y + rate.h / 2}, 14);
  Text(ctx, "Not now", {later.x + later.w / 2, later.y + later.h / 2}, 14);
}

}  // namespace engine
