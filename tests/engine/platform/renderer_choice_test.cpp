// The window's renderer: the software renderer where OpenGL is only a software rasteriser, the GPU elsewhere, and
// whatever the player or the environment names; what OpenGL turned out to be is remembered while the machine stays
// the same, and a probe on a machine without OpenGL answers with the reason instead of hanging.
#include "engine/platform/renderer_choice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/gl_probe.h"
#include "engine/platform/gl_renderer_note.h"
#include "tests/engine/store/store_test_files.h"

namespace {

using engine::RendererChoice;
using engine::RendererRequest;
using Kind = RendererChoice::Kind;

TEST(RendererChoiceTest, SoftwareOnlyWhereOpenGlIsASoftwareRasteriserUnlessAskedOtherwise) {
  struct Row {
    RendererRequest request;
    const char* sdlRenderDriver;
    const char* glRenderer;
    Kind kind;
    const char* reason;  // a part of the reason the log gives
  };
  const Row rows[] = {
      {RendererRequest::Auto, nullptr, "llvmpipe (LLVM 15.0.6, 256 bits)", Kind::Software, "llvmpipe (LLVM 15.0.6"},
      {RendererRequest::Auto, "", "softpipe", Kind::Software, "a software rasteriser"},
      {RendererRequest::Auto, nullptr, "Software Rasterizer", Kind::Software, "a software rasteriser"},
      {RendererRequest::Auto, nullptr, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Kind::Gpu, "Intel(R) UHD"},
      {RendererRequest::Auto, nullptr, "NVIDIA GeForce RTX 3060/PCIe/SSE2", Kind::Gpu, "NVIDIA"},
      {RendererRequest::Auto, nullptr, "", Kind::Gpu, "did not say what it is (no OpenGL context"},
      {RendererRequest::Auto, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", Kind::Gpu, "SDL_RENDER_DRIVER=opengl"},
      {RendererRequest::Auto, "software", "", Kind::Gpu, "SDL_RENDER_DRIVER=software"},
      {RendererRequest::Gpu, nullptr, "llvmpipe (LLVM 15.0.6, 256 bits)", Kind::Gpu, "asked for"},
      {RendererRequest::Software, "opengl", "NVIDIA GeForce RTX 3060/PCIe/SSE2", Kind::Software, "asked for"},
  };
  for (const Row& row : rows) {
    RendererChoice choice = engine::ChooseRenderer(row.request, row.sdlRenderDriver, row.glRenderer,
                                                   "no OpenGL context: none here");
    EXPECT_EQ(choice.kind, row.kind) << row.glRenderer;
    EXPECT_NE(choice.reason.find(row.reason), std::string::npos) << choice.reason;
  }
  // Only a request that leaves the choice to the game needs to know what OpenGL is.
  EXPECT_TRUE(engine::NeedsGlProbe(RendererRequest::Auto, nullptr));
  EXPECT_TRUE(engine::NeedsGlProbe(RendererRequest::Auto, ""));
  EXPECT_FALSE(engine::NeedsGlProbe(RendererRequest::Auto, "opengl"));
  EXPECT_FALSE(engine::NeedsGlProbe(RendererRequest::Software, nullptr));
  EXPECT_EQ(engine::ParseRendererRequest("software"), RendererRequest::Software);
  EXPECT_EQ(engine::ParseRendererRequest("opengl"), std::nullopt);
}

TEST(RendererChoiceTest, WhatOpenGlIsIsRememberedUntilTheMachineChanges) {
  engine::store_testing::TempFolder data;
  const auto note = data / engine::kGlRendererNote;
  const auto driver = data / "fake_dri.so";
  std::ofstream(driver) << "a driver";
  setenv("DISPLAY", ":7", 1);

  EXPECT_EQ(engine::RememberedGlRenderer(note), std::nullopt) << "nothing remembered yet";
  ASSERT_EQ(engine::RememberGlRenderer(note, "llvmpipe (LLVM 15.0.6, 256 bits)", {driver.string()}), "");
  EXPECT_EQ(engine::RememberedGlRenderer(note), "llvmpipe (LLVM 15.0.6, 256 bits)");

  setenv("DISPLAY", ":8", 1);
  EXPECT_EQ(engine::RememberedGlRenderer(note), std::nullopt) << "another display";
  setenv("DISPLAY", ":7", 1);
  EXPECT_TRUE(engine::RememberedGlRenderer(note));

  std::ofstream(driver) << "a new version of the driver";
  EXPECT_EQ(engine::RememberedGlRenderer(note), std::nullopt) << "the driver was replaced";

  std::ofstream(note) << "rendered llvmpipe\n";
  EXPECT_EQ(engine::RememberedGlRenderer(note), std::nullopt) << "a note the game did not write";
  unsetenv("DISPLAY");
}

TEST(RendererChoiceTest, AProbeWithoutOpenGlSaysWhy) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::GlProbe probe = engine::GlProbe::Start();
  engine::GlProbe::Answer answer = probe.Wait(10);
  EXPECT_EQ(answer.renderer, "");
  EXPECT_NE(answer.error.find("OpenGL"), std::string::npos) << answer.error;
  EXPECT_EQ(probe.Wait(1).error, "already asked");
}

}  // namespace
