#include "engine/platform/app_services.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/platform/log.h"

extern char** environ;

namespace engine {

void AppServices::OpenURL(const std::string& address) {
  opened_.push_back(address);
  if (recordOnly_) {
    Log("Open URL (recorded): " + address);
    return;
  }
  // No shell: the address is a single argument, whatever characters it holds.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log("Cannot open " + address + ": xdg-open is not available");
    return;
  }
  // xdg-open hands over to the browser and returns at once; its exit is collected on a later call.
  handlers_.push_back(pid);
  ReapHandlers();
}

void AppServices::ReapHandlers() {
  std::erase_if(handlers_, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace engine
