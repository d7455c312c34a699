// The game's message box as the window draws it: a framed panel with a caption bar, the
// message in the game's own font (wrapped to the panel), and an OK button, laid out on
// the playfield below the texts of the game-over and clear screens, which it never covers.
// The window shows it over the frozen picture until the player closes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.hpp"

struct SDL_Surface;

namespace zephyrion {

class TextRenderer;

class MessagePanel {
 public:
  // error marks the box of an error raised in a tick (its caption bar is red); `below`, a
  // line written large under the message (the new high score), or nothing.
  MessagePanel(TextRenderer& text, std::string_view message, bool error,
               std::string_view below = {});
  ~MessagePanel();
  MessagePanel(const MessagePanel&) = delete;
  MessagePanel& operator=(const MessagePanel&) = delete;

  // The panel's picture, the size of Bounds.
  SDL_Surface* Picture() const { return picture_; }
  // Where the panel and its OK button lie on the playfield.
  const Rect& Bounds() const { return bounds_; }
  const Rect& OkButton() const { return ok_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  // False when the font lacks a glyph for some character of the message.
  bool AllGlyphsShown() const { return allGlyphs_; }

 private:
  void Draw(TextRenderer& text, bool error);

  std::vector<std::string> lines_;
  std::string below_;
  Rect bounds_;
  Rect ok_;  // on the playfield
  bool allGlyphs_ = true;
  SDL_Surface* picture_ = nullptr;
};

// The message broken into lines that fit the width: at spaces where a line has them,
// else between any two characters (Japanese has no spaces).
std::vector<std::string> WrapText(TextRenderer& text, std::string_view message, int pointSize,
                                  int width);

}  // namespace zephyrion
