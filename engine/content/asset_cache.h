#pragma once
// Loads each content asset once and keeps it for the whole run. Asset types provide
// `static std::unique_ptr<A> Load(AssetCache&, const std::string& path)`, which throws ContentError on a bad file.
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/content/asset.h"
#include "engine/content/type_info.h"

namespace engine {

class AssetCache {
 public:
  explicit AssetCache(std::filesystem::path root = {}) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

  // The file of a content path. Paths stay inside the content root: absolute paths and ".." are refused.
  std::filesystem::path Resolve(const std::string& contentPath) const;
  // Reads a whole content file; throws ContentError naming it when it cannot.
  std::string ReadText(const std::string& contentPath) const;
  bool Exists(const std::string& contentPath) const;

  template <typename A>
  const A* Get(const std::string& path) {
    std::string key = std::string(typeid(A).name()) + '|' + path;
    if (auto it = assets_.find(key); it != assets_.end()) return static_cast<const A*>(it->second.get());
    std::unique_ptr<A> loaded = A::Load(*this, path);
    loaded->path = path;
    const A* raw = loaded.get();
    assets_.emplace(std::move(key), std::move(loaded));
    return raw;
  }

  void Clear() { assets_.clear(); }

 private:
  std::filesystem::path root_;
  std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
};

template <typename A>
  requires std::is_base_of_v<Asset, A>
ValueType FieldTraits<const A*>::Type() {
  ValueType v{FieldKind::Asset};
  v.loadAsset = [](AssetCache& cache, const std::string& path) -> const Asset* { return cache.Get<A>(path); };
  return v;
}

}  // namespace engine
