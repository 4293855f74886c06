/*
 * Turns a line-based drawing script into a SpriteSheet. The text is first split into trimmed,
 * numbered lines; a Parser then walks them once, and directives that open a block read on to their
 * own 'end'. Legend entries, parts and finished frames are kept as they appear, so a line can only
 * use what stands above it. Every error goes out as an ArtError, and the first one ends the parse.
 */
#include "sprite_script.h"

#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "art_error.h"
#include "text_file.h"

namespace art {

namespace {

struct Line {
  // Counts from 1 and includes blank lines, so errors point at the right place in the text.
  int number = 0;
  std::string text;                 // comment stripped, trimmed
  std::vector<std::string> words;
};

// Blank lines must go here, because later code reads words[0] without checking. As '#' starts a
// comment anywhere on a line, it cannot serve as a grid character.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::istringstream in{std::string(text)};
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    const auto hash = raw.find('#');
    if (hash != std::string::npos) raw.erase(hash);
    const auto first = raw.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    const auto last = raw.find_last_not_of(" \t\r");
    Line line;
    line.number = number;
    line.text = raw.substr(first, last - first + 1);
    std::istringstream words(line.text);
    for (std::string w; words >> w;) line.words.push_back(w);
    lines.push_back(std::move(line));
  }
  return lines;
}

// Any single word other than 'end' counts as pixels, so a frame command must have at least one
// argument to be seen as a command. For the same reason a grid row cannot read 'end'.
bool IsGridRow(const Line& line) { return line.words.size() == 1 && line.text != "end"; }

// Holds the state of one parse. pos_ is the next unread line, and block readers leave it just
// after their 'end'. Run moves the sheet out, so a Parser is good for one run.
class Parser {
 public:
  Parser(std::string_view text, const Palette& palette, std::string fileName)
      : palette_(palette), file_(std::move(fileName)), lines_(SplitLines(text)) {
    // With '.' in the legend, Colour finds the clear pixel like any other code.
    legend_['.'] = Rgba{};
  }

  SpriteSheet Run() {
    while (pos_ < lines_.size()) TopLevel(lines_[pos_++]);
    // Checked only at the end, so the naming line may stand anywhere at top level.
    if (sheet_.name.empty()) throw ArtError(file_ + ": needs a 'sheet NAME' or 'library NAME' line");
    return std::move(sheet_);
  }

 private:
  [[noreturn]] void Fail(const Line& line, const std::string& what) const {
    throw ArtError(file_ + ":" + std::to_string(line.number) + ": " + what);
  }

  // words includes the directive itself, so 'pivot X Y' expects 3.
  void Expect(const Line& line, std::size_t words) const {
    if (line.words.size() != words) {
      Fail(line, "'" + line.words[0] + "' takes " + std::to_string(words - 1) + " value(s)");
    }
  }

  int Int(const Line& line, std::size_t index) const {
    if (index >= line.words.size()) Fail(line, "missing a number");
    try {
      std::size_t used = 0;
      const int value = std::stoi(line.words[index], &used);
      // stoi stops at the first character it cannot use: for '12x' used is 2 of 3, so control
      // falls through to Fail. Text without a number, or one too large for int, throws and ends up
      // there too.
      if (used == line.words[index].size()) return value;
    } catch (const std::exception&) {
    }
    Fail(line, "'" + line.words[index] + "' is not a whole number");
  }

  double Real(const Line& line, std::size_t index) const {
    if (index >= line.words.size()) Fail(line, "missing a number");
    try {
      std::size_t used = 0;
      const double value = std::stod(line.words[index], &used);
      if (used == line.words[index].size()) return value;
    } catch (const std::exception&) {
    }
    Fail(line, "'" + line.words[index] + "' is not a number");
  }

  // The legend is asked first, and a palette colour is copied into it on first use. column counts
  // from 0 and is reported from 1; -1 leaves it out of the message.
  Rgba Colour(const Line& line, char code, int column = -1) {
    const auto it = legend_.find(code);
    if (it != legend_.end()) return it->second;
    if (palette_.Has(code)) return legend_[code] = palette_.Get(code);
    Fail(line, std::string("unknown colour '") + code + "'" +
                   (column >= 0 ? " at column " + std::to_string(column + 1) : std::string()));
  }

  Rgba ColourWord(const Line& line, std::size_t index) {
    if (index >= line.words.size() || line.words[index].size() != 1) Fail(line, "expected one colour character");
    return Colour(line, line.words[index][0]);
  }

  // An empty result means no outline, which lets a frame switch off the default set at top level.
  std::optional<Rgba> OutlineWord(const Line& line) {
    Expect(line, 2);
    if (line.words[1] == "none") return std::nullopt;
    return ColourWord(line, 1);
  }

  // Reads grid rows up to 'end' into an image.
  Image GridBlock(const Line& opener) {
    // The pointers stay valid because lines_ does not change after construction.
    std::vector<const Line*> rows;
    while (true) {
      if (pos_ >= lines_.size()) Fail(opener, "grid is missing its 'end'");
      const Line& line = lines_[pos_++];
      if (line.text == "end") break;
      if (!IsGridRow(line)) Fail(line, "grid rows hold no spaces");
      rows.push_back(&line);
    }
    return RowsToImage(rows, opener);
  }

  Image RowsToImage(const std::vector<const Line*>& rows, const Line& opener) {
    if (rows.empty()) Fail(opener, "grid has no rows");
    // The first row fixes the width, and a row of another length is an error rather than being
    // padded.
    const std::size_t width = rows.front()->text.size();
    Image image(static_cast<int>(width), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
      const Line& row = *rows[y];
      if (row.text.size() != width) {
        Fail(row, "row is " + std::to_string(row.text.size()) + " wide, the grid's first row " +
                      std::to_string(width));
      }
      for (std::size_t x = 0; x < width; ++x) {
        image.Set(static_cast<int>(x), static_cast<int>(y), Colour(row, row.text[x], static_cast<int>(x)));
      }
    }
    return image;
  }

  // A frame wins over a part of the same name. The reference points into the parser's own storage,
  // so callers must copy before they change the image.
  const Image& Named(const Line& line, const std::string& name) const {
    if (const Frame* frame = sheet_.Find(name)) return frame->image;
    const auto it = parts_.find(name);
    if (it == parts_.end()) Fail(line, "no part or earlier frame named '" + name + "'");
    return it->second;
  }

  // Applies transform words from index on: shift DX DY, flip x|y, rotate 90|180|270, recolor A B.
  Image Transform(const Line& line, std::size_t index, Image image) {
    // Operations run left to right and each moves index past its own arguments. Order matters:
    // 'flip x shift 1 0' ends one pixel to the right, while 'shift 1 0 flip x' ends one to the
    // left.
    while (index < line.words.size()) {
      const std::string& op = line.words[index];
      if (op == "shift") {
        image = image.Shifted(Int(line, index + 1), Int(line, index + 2));
        index += 3;
      } else if (op == "scroll") {
        image = image.Scrolled(Int(line, index + 1), Int(line, index + 2));
        index += 3;
      } else if (op == "flip") {
        if (index + 1 >= line.words.size()) Fail(line, "flip needs x or y");
        const std::string& axis = line.words[index + 1];
        if (axis == "x") {
          image = image.FlippedX();
        } else if (axis == "y") {
          image = image.FlippedY();
        } else {
          Fail(line, "flip needs x or y, not '" + axis + "'");
        }
        index += 2;
      } else if (op == "rotate") {
        const int degrees = Int(line, index + 1);
        if (degrees % 90 != 0) Fail(line, "rotate takes a multiple of 90 degrees");
        // Negative angles work too: -90 becomes -1 turn, which Rotated treats as 3.
        image = image.Rotated(degrees / 90);
        index += 2;
      } else if (op == "recolor") {
        const Rgba from = ColourWord(line, index + 1);
        const Rgba to = ColourWord(line, index + 2);
        image.Recolour(from, to);
        index += 3;
      } else {
        Fail(line, "unknown operation '" + op + "'");
      }
    }
    return image;
  }

  // pivot, outline and pad set here are defaults for the frames that follow; frames already read
  // keep what they had.
  void TopLevel(const Line& line) {
    const std::string& word = line.words[0];
    if (word == "sheet" || word == "library") {
      Expect(line, 2);
      sheet_.name = line.words[1];
      sheet_.written = word == "sheet";
    } else if (word == "pixelsPerUnit") {
      Expect(line, 2);
      sheet_.pixelsPerUnit = Int(line, 1);
      if (sheet_.pixelsPerUnit <= 0) Fail(line, "pixelsPerUnit must be positive");
    } else if (word == "ui") {
      Expect(line, 2);
      sheet_.uiScale = Int(line, 1);
      if (sheet_.uiScale <= 0) Fail(line, "ui scale must be positive");
    } else if (word == "maxWidth") {
      Expect(line, 2);
      sheet_.maxWidth = Int(line, 1);
    } else if (word == "pivot") {
      Expect(line, 3);
      pivotX_ = Real(line, 1);
      pivotY_ = Real(line, 2);
    } else if (word == "outline") {
      outline_ = OutlineWord(line);
    } else if (word == "pad") {
      Expect(line, 2);
      pad_ = Int(line, 1);
      if (pad_ < 0) Fail(line, "pad cannot be negative");
    } else if (word == "legend") {
      Expect(line, 1);
      Legend(line);
    } else if (word == "part") {
      Expect(line, 2);
      if (parts_.count(line.words[1])) Fail(line, "part '" + line.words[1] + "' is defined twice");
      parts_[line.words[1]] = GridBlock(line);
    } else if (word == "frame") {
      FrameDefinition(line);
    } else {
      Fail(line, "unknown directive '" + word + "'");
    }
  }

  // Lines "C P [ALPHA%]": C draws palette colour P, optionally translucent.
  void Legend(const Line& opener) {
    while (true) {
      if (pos_ >= lines_.size()) Fail(opener, "legend is missing its 'end'");
      const Line& line = lines_[pos_++];
      if (line.text == "end") return;
      if (line.words.size() < 2 || line.words.size() > 3 || line.words[0].size() != 1 || line.words[1].size() != 1) {
        Fail(line, "legend lines are 'CHAR PALETTECHAR [ALPHA%]'");
      }
      const char code = line.words[0][0];
      // Refusing palette characters as well keeps one meaning per character throughout the script,
      // whether or not the palette colour has been used yet.
      if (code == '.' || legend_.count(code) || palette_.Has(code)) {
        Fail(line, std::string("'") + code + "' is already a colour");
      }
      // Fail does not return; the Rgba{} after the comma only gives both branches the same type.
      Rgba colour = palette_.Has(line.words[1][0]) ? palette_.Get(line.words[1][0])
                                                   : (Fail(line, "unknown palette colour '" + line.words[1] + "'"), Rgba{});
      if (line.words.size() == 3) {
        std::string percent = line.words[2];
        if (percent.empty() || percent.back() != '%') Fail(line, "opacity is written like 60%");
        percent.pop_back();
        // Int reads from a Line, so the bare number goes into a copy that still carries the line
        // number for errors.
        Line number = line;
        number.words = {percent};
        const int value = Int(number, 0);
        if (value < 0 || value > 100) Fail(line, "opacity must be 0% to 100%");
        // Adding 50 rounds to the nearest step: 60% gives 153 and 50% gives 128.
        colour.a = static_cast<std::uint8_t>((value * 255 + 50) / 100);
      }
      legend_[code] = colour;
    }
  }

  // Builds one frame, either derived from an earlier one on a single line or drawn by a block of
  // commands. For a block the order is drawing, padding, outline, then the slice check, and the
  // frame joins the sheet last, so it cannot refer to itself.
  void FrameDefinition(const Line& line) {
    if (line.words.size() < 2) Fail(line, "frame needs a name");
    Frame frame;
    frame.name = line.words[1];
    if (sheet_.Find(frame.name)) Fail(line, "frame '" + frame.name + "' is defined twice");
    frame.pivotX = pivotX_;
    frame.pivotY = pivotY_;

    if (line.words.size() >= 3 && line.words[2] == "=") {
      if (line.words.size() < 4) Fail(line, "derived frame needs the frame it copies");
      // base points into the sheet's frames, so everything needed is copied before push_back,
      // which may move them. The default pad and outline are not applied here; the copied image
      // already has whatever its base was given.
      const Frame* base = sheet_.Find(line.words[3]);
      if (!base) Fail(line, "no earlier frame named '" + line.words[3] + "'");
      frame.pivotX = base->pivotX;
      frame.pivotY = base->pivotY;
      frame.slice = base->slice;
      frame.image = Transform(line, 4, base->image);
      sheet_.frames.push_back(std::move(frame));
      return;
    }

    // Stays empty until a size is known: from W H on the opening line, from the first loose grid
    // rows, or from a copied image.
    std::optional<Image> canvas;
    if (line.words.size() == 4) {
      const int w = Int(line, 2);
      const int h = Int(line, 3);
      if (w <= 0 || h <= 0) Fail(line, "frame size must be positive");
      canvas = Image(w, h);
    } else if (line.words.size() != 2) {
      Fail(line, "frame lines are 'frame NAME [W H]' or 'frame NAME = BASE [operations]'");
    }
    // Local copies, so an outline or pad command inside the block affects this frame alone.
    std::optional<Rgba> outline = outline_;
    int pad = pad_;
    std::vector<const Line*> rows;

    // Loose rows are collected until a command follows, then drawn as one grid at the top-left
    // corner. Rows after a later command form a new grid over the first, and the canvas keeps its
    // size.
    auto flushRows = [&](const Line& at) {
      if (rows.empty()) return;
      Image grid = RowsToImage(rows, at);
      if (!canvas) canvas = Image(grid.Width(), grid.Height());
      canvas->Draw(grid, 0, 0);
      rows.clear();
    };
    auto needCanvas = [&](const Line& at) -> Image& {
      if (!canvas) Fail(at, "frame '" + frame.name + "' needs a size before this (frame NAME W H)");
      return *canvas;
    };

    while (true) {
      if (pos_ >= lines_.size()) Fail(line, "frame '" + frame.name + "' is missing its 'end'");
      const Line& cmd = lines_[pos_++];
      if (IsGridRow(cmd)) {
        rows.push_back(&cmd);
        continue;
      }
      // Must come before the command is handled, 'end' included, so that pixels and commands take
      // effect in the order written.
      flushRows(cmd);
      if (cmd.text == "end") break;
      const std::string& word = cmd.words[0];
      if (word == "draw") {
        if (cmd.words.size() < 4) Fail(cmd, "draw takes NAME X Y [operations]");
        // Transform works on its own copy, so the named part or frame stays unchanged for later
        // use.
        const Image piece = Transform(cmd, 4, Named(cmd, cmd.words[1]));
        needCanvas(cmd).Draw(piece, Int(cmd, 2), Int(cmd, 3));
      } else if (word == "copy") {
        Expect(cmd, 2);
        const Image& source = Named(cmd, cmd.words[1]);
        // An existing canvas keeps its size, and what hangs over its edge is lost.
        if (!canvas) canvas = Image(source.Width(), source.Height());
        canvas->Draw(source, 0, 0);
      } else if (word == "grid") {
        Expect(cmd, 3);
        const int x = Int(cmd, 1);
        const int y = Int(cmd, 2);
        // Reads through the grid's own 'end', so that one does not close the frame.
        const Image grid = GridBlock(cmd);
        needCanvas(cmd).Draw(grid, x, y);
      } else if (word == "pivot") {
        Expect(cmd, 3);
        frame.pivotX = Real(cmd, 1);
        frame.pivotY = Real(cmd, 2);
      } else if (word == "slice") {
        Expect(cmd, 5);
        frame.slice = std::array<int, 4>{Int(cmd, 1), Int(cmd, 2), Int(cmd, 3), Int(cmd, 4)};
      } else if (word == "outline") {
        outline = OutlineWord(cmd);
      } else if (word == "pad") {
        Expect(cmd, 2);
        pad = Int(cmd, 1);
        if (pad < 0) Fail(cmd, "pad cannot be negative");
      } else if (word == "shift" || word == "scroll" || word == "flip" || word == "rotate" || word == "recolor") {
        // Acts on all that has been drawn so far and not on what comes later. An odd number of
        // quarter turns also swaps the canvas width and height.
        canvas = Transform(cmd, 0, needCanvas(cmd));
      } else {
        Fail(cmd, "unknown frame command '" + word + "'");
      }
    }
    if (!canvas) Fail(line, "frame '" + frame.name + "' draws nothing");
    if (pad > 0) {
      // Room for the outline around art that touches the edge; the pivot keeps its spot
      // on the art and the slice borders grow with the frame.
      Image padded(canvas->Width() + 2 * pad, canvas->Height() + 2 * pad);
      padded.Draw(*canvas, pad, pad);
      // Pivots are fractions of the frame, so they go to pixels and back. With height 16, pad 1
      // and pivot 1.0 the result is 17/18, still the old bottom edge.
      frame.pivotX = (frame.pivotX * canvas->Width() + pad) / padded.Width();
      frame.pivotY = (frame.pivotY * canvas->Height() + pad) / padded.Height();
      if (frame.slice) {
        for (int& border : *frame.slice) border += pad;
      }
      canvas = std::move(padded);
    }
    // Runs after padding, since AddOutline can only colour pixels inside the image.
    if (outline) canvas->AddOutline(*outline);
    if (frame.slice) {
      const auto& s = *frame.slice;
      // The borders are taken in pairs, first and third against the width, second and fourth
      // against the height, and at least one pixel must remain between them. In a 16 wide frame, 8
      // and 7 pass but 8 and 8 fail.
      if (s[0] < 0 || s[1] < 0 || s[2] < 0 || s[3] < 0 || s[0] + s[2] >= canvas->Width() ||
          s[1] + s[3] >= canvas->Height()) {
        Fail(line, "slice borders of '" + frame.name + "' leave no middle");
      }
    }
    frame.image = std::move(*canvas);
    sheet_.frames.push_back(std::move(frame));
  }

  // Held by reference, so the palette must outlive the parser; in Parse the parser is a temporary
  // that ends with the call.
  const Palette& palette_;
  std::string file_;
  std::vector<Line> lines_;
  std::size_t pos_ = 0;
  std::map<char, Rgba> legend_;
  std::map<std::string, Image> parts_;
  SpriteSheet sheet_;
  double pivotX_ = 0.5;
  double pivotY_ = 0.5;
  std::optional<Rgba> outline_;
  int pad_ = 0;
};

}  // namespace

SpriteSheet SpriteScript::Parse(std::string_view text, const Palette& palette, const std::string& fileName) {
  return Parser(text, palette, fileName).Run();
}

SpriteSheet SpriteScript::Load(const std::string& path, const Palette& palette) {
  return Parse(TextFile::Read(path), palette, path);
}

}  // namespace art
