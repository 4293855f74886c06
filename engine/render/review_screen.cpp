/*
 * Shows a modal card asking for a star rating and turns presses into calls on LocalReview, which
 * holds whether the card is up and how many stars are chosen. BeginFrame registers the drawing
 * pass, reads the answer and sets the runtime's cover; EndFrame sets the cover again from the
 * state by then. Draw runs from the graphics pass and only reads that state. It paints the same
 * rectangles that Answer hit-tests, so moving a button moves its press area too.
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
// The game's own dialog look: its panel and buttons, white text with a dark rim over the same dim as the menus'.
constexpr const char* kPanel = "sprites/ui.json#panel";
constexpr const char* kButton = "sprites/ui.json#button";
constexpr Color kDim{0.05f, 0.04f, 0.12f, 0.7f};
constexpr Color kChosen{1, 0.88f, 0.45f, 1};  // the frame round the button Enter presses, as in the menus

// A missing font leaves the card without words; its panel, stars and buttons still draw.
void Text(RenderContext& ctx, const std::string& text, Vec2 at, int size, int outline = 1) {
  const Font* font = nullptr;
  try {
    font = Runtime::Current().assets.Get<Font>(kCardFont);
  } catch (const ContentError&) {
    return;
  }
  TextStyle style;
  style.size = size;
  style.align = TextAlign::Center;
  style.valign = TextVAlign::Middle;
  style.outline = outline;
  ctx.DrawText(*font, text, at, style);
}

const Sprite* SpriteOrNull(const char* path) {
  try {
    return Runtime::Current().assets.Get<Sprite>(path);
  } catch (const ContentError&) {
    return nullptr;  // content without the UI sheet: plain colours
  }
}

// A nine-sliced picture of the UI sheet, or a plain rectangle without the sheet.
void Framed(RenderContext& ctx, const char* sprite, const Rect& r, Color fallback) {
  if (const Sprite* s = SpriteOrNull(sprite)) ctx.DrawNineSlice(*s, r, Color::White(), s->uiScale);
  else ctx.FillRect(r, fallback);
}

// The top and bottom strips run w past each side to fill the corners, so the side strips need only
// r's height: a 120 by 32 button with w 2 gets strips of 124 by 2 and 2 by 32.
void Outline(RenderContext& ctx, const Rect& r, float w, Color c) {
  ctx.FillRect({r.x - w, r.y - w, r.w + 2 * w, w}, c);
  ctx.FillRect({r.x - w, r.Bottom(), r.w + 2 * w, w}, c);
  ctx.FillRect({r.x - w, r.y, w, r.h}, c);
  ctx.FillRect({r.Right(), r.y, w, r.h}, c);
}

// Counts only a press that began this frame, so a pointer held down does not answer again.
bool PressedIn(const Input& input, const Rect& r) {
  for (const Pointer& p : input.pointers())
    if (p.pressedThisFrame && r.Contains(p.position.x, p.position.y)) return true;
  return false;
}

}  // namespace

// Five stars of 32 with gaps of 12 centre on the 300 wide card: star 1 starts 46 from the left
// edge, star 5 ends at 46 + 176 + 32 = 254, leaving 46 on the right.
Rect ReviewScreen::StarRect(int star) { return {kCard.x + 46 + (star - 1) * 44.0f, kCard.y + 64, 32, 32}; }
Rect ReviewScreen::RateButtonRect() { return {kCard.x + 24, kCard.y + 126, 120, 32}; }
Rect ReviewScreen::NotNowButtonRect() { return {kCard.x + 156, kCard.y + 126, 120, 32}; }

void ReviewScreen::BeginFrame() {
  if (!attached_) {
    // Without Graphics this is tried again next frame; attached_ keeps the pass from being added
    // twice.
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

// Lifts the cover once the answering frame is over, and sets it if the card came up during the
// frame.
void ReviewScreen::EndFrame() { Runtime::Current().SetCover(this, review_.cardShown()); }

void ReviewScreen::Answer() {
  Input* input = Runtime::Current().GetSystem<Input>();
  if (!input) return;
  if (input->GetButtonDown("NavLeft")) review_.SetStars(review_.stars() - 1);
  if (input->GetButtonDown("NavRight")) review_.SetStars(review_.stars() + 1);
  // Star presses come before the Rate check, so a star and Submit in the same frame rate with the
  // new choice.
  for (int star = 1; star <= LocalReview::kMostStars; ++star)
    if (PressedIn(*input, StarRect(star))) review_.SetStars(star);
  if (input->GetButtonDown("Submit") || PressedIn(*input, RateButtonRect())) review_.Rate();
  else if (input->GetButtonDown("Escape") || PressedIn(*input, NotNowButtonRect())) review_.NotNow();
}

void ReviewScreen::Draw(RenderContext& ctx) {
  // The pass stays registered, so this check is what hides a closed card.
  if (!review_.cardShown()) return;
  ctx.FillRect({0, 0, kWidth, static_cast<float>(RenderContext::kHeight)}, kDim);
  Framed(ctx, kPanel, kCard, {0.77f, 0.93f, 1, 1});
  Text(ctx, "Enjoying Pokko's World?", {kWidth / 2, kCard.y + 26}, 17, 2);
  Text(ctx, "Tap a star to rate it on the store.", {kWidth / 2, kCard.y + 48}, 11);
  const Sprite* full = SpriteOrNull("sprites/ui.json#star_full");
  const Sprite* empty = SpriteOrNull("sprites/ui.json#star_empty");
  for (int star = 1; star <= LocalReview::kMostStars; ++star) {
    const Rect r = StarRect(star);
    const bool lit = star <= review_.stars();
    if (const Sprite* s = lit ? full : empty) ctx.DrawSprite(*s, r);
    else ctx.FillRect(r, lit ? Color{1, 0.8f, 0.2f, 1} : Color{0.3f, 0.28f, 0.4f, 1});
  }
  const Rect rate = RateButtonRect(), later = NotNowButtonRect();
  Framed(ctx, kButton, rate, {0.95f, 0.49f, 0.12f, 1});
  Framed(ctx, kButton, later, {0.95f, 0.49f, 0.12f, 1});
  Outline(ctx, rate, 2, kChosen);  // Enter rates, as the frame says; Escape is Not now
  Text(ctx, "Rate", {rate.x + rate.w / 2, rate.y + rate.h / 2}, 14);
  Text(ctx, "Not now", {later.x + later.w / 2, later.y + later.h / 2}, 14);
}

}  // namespace engine
