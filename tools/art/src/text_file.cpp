/*
 * Moves whole files to and from strings in binary mode, so line endings pass through unchanged,
 * and turns stream failures that it detects into ArtError.
 */
#include "text_file.h"

#include <fstream>
#include <sstream>

#include "art_error.h"

namespace art {

std::string TextFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ArtError(path + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void TextFile::Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw ArtError(path + ": cannot write");
  out << text;
  if (!out) throw ArtError(path + ": write failed");
}

}  // namespace art
