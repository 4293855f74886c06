#pragma once
// What the game asks of the system it runs on: to quit, and to open an address in the system's URL handler.
#include <string>
#include <vector>

namespace engine {

class AppServices {
 public:
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Opens the address with the system's URL handler (host.h), without a shell. In headless runs (and tests) the
  // address is only recorded.
  void OpenURL(const std::string& address);
  void SetRecordOnly(bool on) { recordOnly_ = on; }
  const std::vector<std::string>& openedURLs() const { return opened_; }

 private:
  bool quitRequested_ = false;
  bool recordOnly_ = true;
  std::vector<std::string> opened_;
};

AppServices& App();

}  // namespace engine
