#pragma once
// Asks the machine's OpenGL what it is (its GL_RENDERER name) without loading it into the game: a child process
// makes a hidden window and a context and writes the name back. Loading a software rasteriser costs some 60 MiB and
// 80 ms that stay for the whole run, and the game may not draw with OpenGL at all (renderer_choice.h).
//
//   GlProbe probe = GlProbe::Start();      // early, before any thread exists: the child is a fork
//   ... load content meanwhile ...
//   GlProbe::Answer a = probe.Wait(3.0);  // a.renderer "llvmpipe (LLVM 15.0.6, 256 bits)", or a.error
#include <string>
#include <vector>

namespace engine {

class GlProbe {
 public:
  struct Answer {
    std::string renderer;                // empty when unknown
    std::string error;                   // why it is unknown
    std::vector<std::string> libraries;  // the OpenGL driver's files the child loaded
  };

  static GlProbe Start();
  ~GlProbe();
  GlProbe(GlProbe&& other) noexcept;
  GlProbe& operator=(GlProbe&&) = delete;
  GlProbe(const GlProbe&) = delete;
  GlProbe& operator=(const GlProbe&) = delete;

  // The answer, waiting at most `timeoutSeconds` for it (a probe that takes longer is stopped).
  Answer Wait(double timeoutSeconds);

 private:
  GlProbe(int pid, int fd, std::string error) : pid_(pid), fd_(fd), startError_(std::move(error)) {}
  void Finish();

  int pid_ = -1;
  int fd_ = -1;
  std::string startError_;
};

}  // namespace engine
