#pragma once
// The rating card of a desktop run's in-app review (engine/platform/local_review.h), drawn over the game, which it
// covers while it is up, in the game's own dialog look (its panel, buttons and outlined text over the menus' dim). Stars are chosen with a click or tap, or Left and Right; Rate (Submit, Enter) opens the
// store page; Not now (Escape, the phone's back key) closes it.
//   rt.AddSystem(std::make_unique<engine::ReviewScreen>(review));  // after Input, before the UI
#include "engine/core/system.h"
#include "engine/render/rect.h"

namespace engine {

class LocalReview;
class RenderContext;

class ReviewScreen : public System {
 public:
  static constexpr int kScreenPassOrder = 1000;

  // Graphics and this screen live and die with the runtime, so the drawing pass is never taken back.
  explicit ReviewScreen(LocalReview& review) : review_(review) {}

  static Rect StarRect(int star);  // star 1 to 5 on the logical screen
  static Rect RateButtonRect();
  static Rect NotNowButtonRect();

  void BeginFrame() override;
  void EndFrame() override;
  void Draw(RenderContext& ctx);

 private:
  void Answer();

  LocalReview& review_;
  bool attached_ = false;
};

}  // namespace engine
