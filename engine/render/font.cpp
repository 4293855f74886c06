/*
 * Turns a content path into a font file, checks it, and opens SDL_ttf faces from it on demand.
 * Load fails with a ContentError before a bad font can reach drawing. Face keeps each opened size
 * and outline in faces_, which Measure also draws on, and the destructor closes them.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/content/asset_cache.h"
#include "engine/content/content_error.h"
#include "engine/platform/file_reader.h"

namespace engine {

std::unique_ptr<Font> Font::Load(AssetCache& cache, const std::string& path) {
  auto font = std::make_unique<Font>();
  std::string prefix = kSystemPrefix;
  if (path.rfind(prefix, 0) == 0) {
    std::string name = path.substr(prefix.size());
    // Slashes and ".." are refused so that the name stays a plain file name inside kSystemFontDir.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
      throw ContentError(path, "", "a system font is named like \"system:DejaVuSans-Bold\"");
    font->file_ = std::string(kSystemFontDir) + name + ".ttf";
  } else {
    font->file_ = cache.Resolve(path).string();
  }
  std::error_code ec;
  // With the error code a file system failure counts as "no file" instead of throwing an exception
  // of another type.
  if (!std::filesystem::is_regular_file(font->file_, ec))
    throw ContentError(path, "", "there is no font file " + font->file_);
  if (std::string tooLarge = CheckFileSize(font->file_, FileKind::kFont); !tooLarge.empty())
    throw ContentError(path, "", tooLarge);
  if (!TTF_WasInit() && TTF_Init() != 0) throw ContentError(path, "", std::string("fonts unavailable: ") + TTF_GetError());
  // Open one size now, so a file that is not a font fails at load and not at the first draw.
  if (!font->Face(16)) throw ContentError(path, "", std::string("not a font: ") + TTF_GetError());
  return font;
}

Font::~Font() {
  for (auto& [key, face] : faces_)
    if (face) TTF_CloseFont(face);
}

TTF_Font* Font::Face(int size, int outline) const {
  // Clamped before the key is made, so sizes 0 and 1 share one face.
  if (size < 1) size = 1;
  if (outline < 0) outline = 0;
  auto key = std::make_pair(size, outline);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  TTF_Font* face = TTF_OpenFont(file_.c_str(), size);
  if (face) {
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    if (outline) TTF_SetFontOutline(face, outline);
  }
  // A failed open is stored as null too and is not tried again. The face stays owned by this font,
  // so callers must not close it.
  faces_[key] = face;
  return face;
}

// Empty lines add height but no width: "ab\n" counts as two lines, so at a line skip of 20 it is
// 40 high and as wide as "ab".
Vec2 Font::Measure(std::string_view text, int size) const {
  TTF_Font* face = Face(size);
  if (!face) return {};
  int widest = 0, lines = 0;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    int w = 0, h = 0;
    if (!line.empty()) TTF_SizeUTF8(face, line.c_str(), &w, &h);
    widest = std::max(widest, w);
    ++lines;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(face))};
}

}  // namespace engine
