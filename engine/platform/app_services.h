#pragma once
// What the game asks of the system it runs on: to quit, and to open an address in the system's URL handler.
#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

class AppServices {
 public:
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens the address with xdg-open, as one argument and without a shell. In headless runs (and tests) the
  // address is only recorded.
  void OpenURL(const std::string& address);
  void SetRecordOnly(bool on) { recordOnly_ = on; }
  const std::vector<std::string>& openedURLs() const { return opened_; }

 private:
  void ReapHandlers();

  bool quitRequested_ = false;
  std::vector<pid_t> handlers_;  // URL handlers started and not yet collected
  bool recordOnly_ = true;
  std::vector<std::string> opened_;
};

AppServices& App();

}  // namespace engine
