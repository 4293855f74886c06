/*
 * Keeps entries in a map from key to either an int or a string. The getters do not convert between
 * the two: a value of the other type reads like a missing key, as 0 or the given default.
 */
#include "engine/store/memory_store.h"

namespace engine {

int MemoryStore::GetInt(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return 0;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : 0;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : defaultValue;
}

bool MemoryStore::Write(const std::vector<StoreWrite>& writes) {
  // A key repeated in `writes` ends with its last value, whatever type it held before.
  for (const StoreWrite& w : writes) entries_[w.key] = w.value;
  return true;
}

void MemoryStore::DeleteAll() { entries_.clear(); }

std::vector<StoreEntry> MemoryStore::Entries() {
  std::vector<StoreEntry> result;
  result.reserve(entries_.size());
  for (const auto& [key, value] : entries_) {
    if (const int* number = std::get_if<int>(&value))
      result.push_back({key, std::to_string(*number)});
    else
      result.push_back({key, std::get<std::string>(value)});
  }
  return result;
}

}  // namespace engine
