// Keys, virtual buttons, gamepads and pointers: edges across frames, and SDL's events turned into them.
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace {

// Drives the input system without a window or a device and checks what it reports frame by frame.
// Input goes in by one of three ways: a control pressed or released by name, a hand-built SDL
// event, or the text of a replay. It shows up only once the next frame has run, so the tests feed
// input first, then step, then read. Held state carries over from frame to frame while the down
// and up edges last a single one, so the order of rows and steps within a test matters.
constexpr float kFrame = 0.02f;  // one fixed step in every frame

// GoogleTest builds a new fixture for each test, so keys, pads and pointers left down at the end
// of one test do not reach the next.
class InputTest : public ::testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.Frame(kFrame);
  }
  // held, down this frame, up this frame
  std::string Edges(const char* name) const {
    // The three flags are independent: a key pressed and released before the same frame reads
    // "-DU", with both edges and no hold.
    return std::string(in.GetKey(name) ? "H" : "-") + (in.GetKeyDown(name) ? "D" : "-") + (in.GetKeyUp(name) ? "U" : "-");
  }
  static SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event PadButton(int pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
  }
  // Takes the stick position as -1 to 1 and scales it to SDL's signed 16-bit range: 0.6 becomes
  // 19660. Keep the value within that range, as the cast of a larger one would not fit a Sint16.
  static SDL_Event PadAxis(int pad, SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value * 32767);
    return e;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels. The touch device
  // is the same for every finger, so only the finger id tells them apart.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  engine::Runtime rt;
  // Must stay below rt: members are initialised in the order they are declared, and this one is
  // made by calling into rt, which takes over the object and hands back the reference.
  engine::Input& in = rt.AddSystem(std::make_unique<engine::Input>());
};

TEST_F(InputTest, KeyEdgesLastTheFrameAfterTheEvent) {
  struct Case {
    const char* action;  // what happens before the frame: "press", "release", "tap" (both) or ""
    const char* edges;
  };
  // One continuous run, not separate cases: each row starts from what the rows above left held, so
  // a row moved or removed changes what the later ones should read.
  const Case cases[] = {{"", "---"},        {"press", "HD-"}, {"", "H--"},       {"", "H--"}, {"release", "--U"},
                        {"", "---"},        {"tap", "-DU"},   {"", "---"},       {"press", "HD-"},
                        {"press", "H--"} /* a second press of a held key is nothing */, {"release", "--U"}};
  int frame = 0;
  for (const Case& c : cases) {
    std::string a = c.action;
    // A tap passes through both conditions, press first; the other way round the key would end the
    // frame held.
    if (a == "press" || a == "tap") in.Press("W");
    if (a == "release" || a == "tap") in.Release("W");
    Step();
    EXPECT_EQ(Edges("W"), c.edges) << "frame " << ++frame << " after '" << a << "'";
  }
}

TEST_F(InputTest, FixedStepsOfTheFrameSeeTheSameEdges) {
  struct Watcher : engine::Behaviour {
    std::vector<std::string> seen;
    void FixedUpdate() override {
      if (engine::GameInput().GetKeyDown("F")) seen.push_back("fixed " + std::to_string(engine::Time().frameCount));
    }
    void Update() override {
      if (engine::GameInput().GetKeyDown("F")) seen.push_back("update " + std::to_string(engine::Time().frameCount));
    }
  };
  auto& w = rt.objects.Create("watcher").AddComponent<Watcher>();
  Step(2);
  in.Press("F");
  Step(3);
  // Frames 1 and 2 run before the press, so frame 3 is the first to see it. Its one fixed step
  // notes the edge before its update does, and frames 4 and 5 add nothing.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"fixed 3", "update 3"}));
}

TEST_F(InputTest, JumpFollowsWSpaceUpAndPadA) {
  for (const char* source : {"W", "Space", "Up", "pad:a", "Jump"}) {
    in.Press(source);
    Step();
    EXPECT_TRUE(in.GetButtonDown("Jump")) << source;
    EXPECT_TRUE(in.GetButton("Jump")) << source;
    // Each source is let go before the next is tried; otherwise the button would still be held and
    // the next press would give no down edge.
    in.Release(source);
    Step();
    EXPECT_TRUE(in.GetButtonUp("Jump")) << source;
    EXPECT_FALSE(in.GetButton("Jump")) << source;
  }
  in.Press("Down");
  Step();
  EXPECT_FALSE(in.GetButton("Jump")) << "Down is not one of Jump's keys";
}

TEST_F(InputTest, VirtualButtonChangesOnlyWhenTheFirstSourceGoesDownAndTheLastUp) {
  in.Press("Space");
  Step();
  in.Press("Up");
  Step();
  EXPECT_EQ(Edges("Jump"), "H--") << "a second source of a held button";
  in.Release("Space");
  Step();
  EXPECT_EQ(Edges("Jump"), "H--") << "Up still holds it";
  in.Release("Up");
  Step();
  EXPECT_EQ(Edges("Jump"), "--U");
}

TEST_F(InputTest, SetButtonRebindsAVirtualButton) {
  in.SetButton("Fire", {"F", "pad:x"});
  in.Press("pad:x");
  Step();
  EXPECT_TRUE(in.GetButtonDown("Fire"));
  // The new list replaces the old one rather than adding to it, so Space, which used to work Jump,
  // no longer does.
  in.SetButton("Jump", {"W"});
  in.Press("Space");
  Step();
  EXPECT_FALSE(in.GetButton("Jump"));
}

TEST_F(InputTest, KeyboardEventsByName) {
  struct Case {
    SDL_Keycode key;
    const char* name;
  };
  // Two key codes share the name Escape. That works here because each row releases its key before
  // the next row begins.
  const Case cases[] = {{SDLK_w, "W"},         {SDLK_SPACE, "Space"},  {SDLK_ESCAPE, "Escape"}, {SDLK_LEFT, "Left"},
                        {SDLK_RETURN, "Return"}, {SDLK_F11, "F11"},     {SDLK_AC_BACK, "Escape"}, {SDLK_d, "D"}};
  for (const Case& c : cases) {
    in.OnSdlEvent(Key(c.key, true));
    Step();
    EXPECT_TRUE(in.GetKeyDown(c.name)) << c.name;
    EXPECT_TRUE(in.GetKey(c.name)) << c.name;
    in.OnSdlEvent(Key(c.key, false));
    Step();
    EXPECT_TRUE(in.GetKeyUp(c.name)) << c.name;
  }
  in.OnSdlEvent(Key(SDLK_SPACE, true));
  Step();
  EXPECT_TRUE(in.GetKeyDown("space")) << "names in any case";
}

TEST_F(InputTest, KeyRepeatIsNoNewPress) {
  in.OnSdlEvent(Key(SDLK_v, true));
  Step();
  in.OnSdlEvent(Key(SDLK_v, true, /*repeat=*/true));
  Step();
  EXPECT_EQ(Edges("V"), "H--");
}

TEST_F(InputTest, BackKeyAndPadBAreEscape) {
  in.OnSdlEvent(PadButton(3, SDL_CONTROLLER_BUTTON_B, true));
  Step();
  EXPECT_TRUE(in.GetKeyDown("Escape"));
  // The release goes in first, so Escape is fully let go before the back key presses it again, and
  // the frame reports a fresh down edge.
  in.OnSdlEvent(PadButton(3, SDL_CONTROLLER_BUTTON_B, false));
  in.OnSdlEvent(Key(SDLK_AC_BACK, true));
  Step();
  EXPECT_TRUE(in.GetKeyDown("Escape")) << "the pad let go and the back key went down in one frame";
}

TEST_F(InputTest, GamepadsHoldTogetherAndLetGoWhenUnplugged) {
  in.OnSdlEvent(PadButton(1, SDL_CONTROLLER_BUTTON_A, true));
  in.OnSdlEvent(PadButton(2, SDL_CONTROLLER_BUTTON_A, true));
  Step();
  EXPECT_EQ(Edges("pad:a"), "HD-");
  in.OnSdlEvent(PadButton(1, SDL_CONTROLLER_BUTTON_A, false));
  Step();
  EXPECT_EQ(Edges("pad:a"), "H--") << "the second pad still holds A";
  // No button-up event is sent for pad 2, so its removal alone has to end the hold, and with it
  // Jump, which pad:a feeds.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 2;
  in.OnSdlEvent(removed);
  Step();
  EXPECT_EQ(Edges("pad:a"), "--U") << "unplugging lets go of what it held";
  EXPECT_EQ(Edges("Jump"), "--U");
}

TEST_F(InputTest, StickDirectionsWithADeadZone) {
  struct Case {
    float x;
    const char* right;  // pad:leftx+
    const char* left;   // pad:leftx-
  };
  // The rows place the press point above 0.3 and no higher than 0.6, and the release point below
  // 0.45 and no lower than 0.2. The last row swings from full left to full right in one event,
  // which must give the up edge of one direction and the down edge of the other in the same frame.
  const Case cases[] = {{0.3f, "---", "---"}, {0.6f, "HD-", "---"}, {0.45f, "H--", "---"} /* inside the release */,
                        {0.2f, "--U", "---"}, {-0.9f, "---", "HD-"}, {0.9f, "HD-", "--U"}};
  for (const Case& c : cases) {
    in.OnSdlEvent(PadAxis(0, SDL_CONTROLLER_AXIS_LEFTX, c.x));
    Step();
    EXPECT_EQ(Edges("pad:leftx+"), c.right) << c.x;
    EXPECT_EQ(Edges("pad:leftx-"), c.left) << c.x;
  }
}

// A replay file may press a held control again or let go of one never pressed: neither makes an edge, so nothing
// jumps twice or stops what was never started.
TEST_F(InputTest, ARepeatedPressOrAnUnpairedReleaseMakesNoEdge) {
  // Each replay line holds a frame number, a control and an action. The expected strings show W
  // before the slash and F after it, with frame 1 at index 0.
  in.StartReplayText("2 W press\n3 W press\n4 F release\n5 W release\n6 W release\n", "guard.replay");
  const char* expected[] = {"---/---", "HD-/---", "H--/---", "H--/---", "--U/---", "---/---"};
  for (int frame = 1; frame <= 6; ++frame) {
    Step();
    EXPECT_EQ(Edges("W") + "/" + Edges("F"), expected[frame - 1]) << "frame " << frame;
  }
}

TEST_F(InputTest, LosingTheWindowIsReportedForOneFrameButNotDuringAReplay) {
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    in.OnSdlEvent(e);
    Step();
    EXPECT_TRUE(in.FocusLostThisFrame()) << int(what);
    Step();
    EXPECT_FALSE(in.FocusLostThisFrame()) << int(what) << ": one frame";
  }
  SDL_Event moved{};
  moved.type = SDL_WINDOWEVENT;
  moved.window.event = SDL_WINDOWEVENT_MOVED;
  in.OnSdlEvent(moved);
  Step();
  EXPECT_FALSE(in.FocusLostThisFrame());
  // Only eight frames have run by the final check, so a replay ending at 100 is still playing when
  // the focus event arrives.
  in.StartReplayText("100 end\n", "run.replay");
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.OnSdlEvent(lost);
  Step();
  EXPECT_FALSE(in.FocusLostThisFrame()) << "a replay plays on";
}

TEST_F(InputTest, TheLastDeviceIsThePointerTheKeyboardOrAGamepad) {
  EXPECT_EQ(in.lastDevice(), engine::Input::Device::None);
  struct Row {
    const char* what;
    const char* press;  // a control, or null for a mouse press
    engine::Input::Device after;
  };
  // The last row relies on the one before it: Jump pressed by name leaves the device as it was,
  // which is Keyboard only because Space came just before.
  const Row rows[] = {{"mouse", nullptr, engine::Input::Device::Pointer},
                      {"key", "D", engine::Input::Device::Keyboard},
                      {"touch", nullptr, engine::Input::Device::Pointer},
                      {"pad", "pad:a", engine::Input::Device::Gamepad},
                      {"a stick pushed", "pad:leftx+", engine::Input::Device::Gamepad},
                      {"key after pad", "Space", engine::Input::Device::Keyboard},
                      {"an on-screen control pressed by name counts for none", "Jump", engine::Input::Device::Keyboard}};
  for (const Row& row : rows) {
    if (row.press) in.Press(row.press);
    else in.PointerDown(0, {10, 10});
    Step();
    EXPECT_EQ(in.lastDevice(), row.after) << row.what;
    if (row.press) in.Release(row.press);
    else in.PointerUp(0, {10, 10});
    Step();
  }
}

TEST_F(InputTest, FocusLostLetsGoOfKeys) {
  // No key-up event follows, so the loss of focus alone must produce the up edge.
  in.OnSdlEvent(Key(SDLK_RIGHT, true));
  Step();
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  in.OnSdlEvent(lost);
  Step();
  EXPECT_EQ(Edges("Right"), "--U");
}

TEST_F(InputTest, MouseAndTouchesArePointersInCanvasPixels) {
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 50;
  in.OnSdlEvent(down);
  in.OnSdlEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  in.OnSdlEvent(Finger(SDL_FINGERDOWN, 78, 1.0f, 1.0f));
  // SDL's mouse copy of a touch is not a second pointer.
  SDL_Event copy = down;
  copy.button.which = SDL_TOUCH_MOUSEID;
  in.OnSdlEvent(copy);
  Step();
  auto p = in.pointers();
  // Four presses went in but three pointers come out, as the mouse copy is dropped. The mouse is 0
  // and fingers are numbered from 1 in order of arrival, whatever SDL calls them. On the 640 by
  // 360 canvas a finger at (0.5, 0.25) lands on (320, 90), while mouse positions are pixels
  // already.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].id, 0);
  EXPECT_EQ(p[0].position, (engine::Vec2{100, 50}));
  EXPECT_EQ(p[1].id, 1);
  EXPECT_EQ(p[1].position, (engine::Vec2{320, 90}));
  EXPECT_EQ(p[2].id, 2);
  EXPECT_EQ(p[2].position, (engine::Vec2{640, 360}));
  for (const auto& ptr : p) EXPECT_TRUE(ptr.down && ptr.pressedThisFrame);

  in.OnSdlEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  Step();
  p = in.pointers();
  // A lifted finger stays in the list for the frame of its release, so that the release can be
  // read.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(p[1].releasedThisFrame && !p[1].down);
  // The freed number goes to the next finger.
  in.OnSdlEvent(Finger(SDL_FINGERDOWN, 90, 0.1f, 0.1f));
  Step();
  p = in.pointers();
  ASSERT_EQ(p.size(), 3u);
  // Finger 90 takes number 1, left free by finger 77, while finger 78 keeps number 2.
  EXPECT_EQ(p[1].id, 1);
  EXPECT_TRUE(p[1].pressedThisFrame);
}

}  // namespace
