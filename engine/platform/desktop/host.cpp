// The desktop: the binary's own folder, a loop of our own, xdg-open for addresses, files that last as written.
#include "engine/platform/host.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace engine::host {

namespace {
// URL handlers started and not yet collected.
std::vector<pid_t>& Handlers() {
  static std::vector<pid_t> handlers;
  return handlers;
}
}  // namespace

std::filesystem::path BuiltInContentDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() : exe.parent_path()) / "content";
}

int RunFrameLoop(bool, std::function<bool()> step, std::function<int()> finish) {
  while (step()) {
  }
  return finish();
}

int MainEnds(int code) { return code; }

bool FramesPacedByHost() { return false; }

RendererRequest DefaultRendererRequest() { return RendererRequest::Auto; }

bool TouchFirst() { return SDL_GetNumTouchDevices() > 0; }

std::string OpenInUrlHandler(const std::string& address) {
  // No shell: the address is a single argument, whatever characters it holds.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return "xdg-open is not available";
  // xdg-open hands over to the browser and returns at once; its exit is collected on a later call.
  Handlers().push_back(pid);
  std::erase_if(Handlers(), [](pid_t handler) {
    int status = 0;
    return waitpid(handler, &status, WNOHANG) != 0;
  });
  return {};
}

void DataFolderWritten() {}

}  // namespace engine::host
