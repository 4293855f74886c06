#pragma once
// A store that lives only as long as the object: for tests and for runs that must not touch the disk.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/store.h"

namespace engine {

class MemoryStore : public Store {
 public:
  int GetInt(const std::string& key) override;
  std::string GetString(const std::string& key, const std::string& defaultValue) override;
  bool Write(const std::vector<StoreWrite>& writes) override;
  void DeleteAll() override;
  std::vector<StoreEntry> Entries() override;

 private:
  std::map<std::string, std::variant<int, std::string>> entries_;
};

}  // namespace engine
