/*
 * Forks a child that makes a hidden OpenGL window, asks for the renderer name and sends it back
 * through a pipe as lines of text. Start keeps the child's pid and the pipe's read end; Wait
 * gathers the text until the pipe ends or time runs out, then parses it. Finish closes the pipe
 * and reaps the child, and both Wait and the destructor call it, so one object gives at most one
 * answer.
 */
#include "engine/platform/gl_probe.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

namespace {
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// A write may take only part of the text, so the loop goes on from where it stopped; an error
// other than EINTR ends it silently.
void WriteAll(int fd, const std::string& text) {
  const char* at = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = write(fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    at += n;
    left -= static_cast<size_t>(n);
  }
}

// The shared objects of the OpenGL the process has loaded (the dispatch library, the driver and what it needs).
std::set<std::string> GlLibraries() {
  static constexpr const char* kParts[] = {"libGL", "libEGL", "libglapi", "libgallium", "libLLVM", "libnvidia", "_dri.so",
                                           "/dri/"};
  // One library is usually mapped in several pieces, each with its own line; the set keeps its
  // path once.
  std::set<std::string> found;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    auto slash = line.find('/');
    if (slash == std::string::npos) continue;
    std::string file = line.substr(slash);
    for (const char* part : kParts)
      if (file.find(part) != std::string::npos) found.insert(file);
  }
  return found;
}

// The child: the name on the first line, or "!" and the reason; then "lib FILE" for each driver file.
[[noreturn]] void Probe(int fd) {
  std::string answer;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    answer = std::string("!no video: ") + SDL_GetError();
  } else if (!(window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN))) {
    answer = std::string("!no OpenGL window: ") + SDL_GetError();
  } else if (!(context = SDL_GL_CreateContext(window))) {
    answer = std::string("!no OpenGL context: ") + SDL_GetError();
  } else {
    using GetString = const unsigned char* (*)(unsigned);
    // SDL_GL_CreateContext has made the context current, which glGetString needs; by now the
    // driver is mapped too, so GlLibraries can find it.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    answer = name ? reinterpret_cast<const char*>(name) : "!OpenGL gave no name";
    for (const std::string& file : GlLibraries()) answer += "\nlib " + file;
  }
  WriteAll(fd, answer + "\n");
  // No clean-up: the process ends here, without the parent's exit handlers.
  _exit(0);
}
}  // namespace

GlProbe GlProbe::Start() {
  int fds[2];
  if (pipe(fds) != 0) return GlProbe(-1, -1, std::string("no pipe: ") + std::strerror(errno));
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return GlProbe(-1, -1, std::string("no child process: ") + std::strerror(errno));
  }
  if (pid == 0) {
    close(fds[0]);
    Probe(fds[1]);
  }
  // With the parent's own write end left open, read would never report the end of the pipe after
  // the child exits.
  close(fds[1]);
  return GlProbe(pid, fds[0], "");
}

GlProbe::GlProbe(GlProbe&& other) noexcept
    : pid_(other.pid_), fd_(other.fd_), startError_(std::move(other.startError_)) {
  // Leaves the moved-from object nothing to close or kill when it is destroyed.
  other.pid_ = -1;
  other.fd_ = -1;
}

GlProbe::~GlProbe() { Finish(); }

void GlProbe::Finish() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (pid_ > 0) {
    int status = 0;
    // 0 means the child still runs: it is killed, then waited for, so no zombie stays. Once the
    // pipe has ended, this loses no part of the answer.
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  pid_ = -1;
}

GlProbe::Answer GlProbe::Wait(double timeoutSeconds) {
  if (fd_ < 0) return {"", startError_.empty() ? "already asked" : startError_, {}};
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
  std::string text;
  char buffer[4096];
  bool ended = false;
  while (!ended) {
    // Cut to whole milliseconds: 0.9 ms left becomes 0 and counts as timed out.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      Finish();
      return {"", "no answer in time", {}};
    }
    pollfd p{fd_, POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ended = true;  // the child has written all it will
    else text.append(buffer, static_cast<size_t>(n));
  }
  Finish();
  std::istringstream lines(text);
  Answer answer;
  std::string line;
  // A child that died before writing leaves empty text and ends here.
  if (!std::getline(lines, line) || line.empty()) return {"", "the probe ended without an answer", {}};
  if (line[0] == '!') return {"", line.substr(1), {}};
  answer.renderer = line;
  while (std::getline(lines, line))
    if (line.rfind("lib ", 0) == 0) answer.libraries.push_back(line.substr(4));
  return answer;
}

}  // namespace engine
