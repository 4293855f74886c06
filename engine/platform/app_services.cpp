/*
 * Records every address first; unless only recording, it then asks the host to open it and logs a
 * failure instead of returning it.
 */
#include "engine/platform/app_services.h"

#include "engine/platform/host.h"
#include "engine/platform/log.h"

namespace engine {

void AppServices::OpenURL(const std::string& address) {
  opened_.push_back(address);
  if (recordOnly_) {
    Log("Open URL (recorded): " + address);
    return;
  }
  if (std::string error = host::OpenInUrlHandler(address); !error.empty()) Log("Cannot open " + address + ": " + error);
}

}  // namespace engine
