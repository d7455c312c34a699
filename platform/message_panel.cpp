/*
 * Lays out and paints a message box with a caption, wrapped lines, an optional larger line below
 * and an OK button. The constructor wraps the text first, derives the size and place of the box
 * from the result, and then draws it once into a surface that the panel owns. Bounds and button
 * are kept in playfield coordinates, while drawing uses coordinates relative to the box.
 */
#include "platform/message_panel.hpp"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/text_renderer.hpp"

namespace zephyrion {
namespace {

constexpr int kPlayfieldWidth = 392;
constexpr int kPlayfieldHeight = 478;
constexpr int kPointSize = 12;
constexpr int kLineHeight = 20;
constexpr int kCaptionHeight = 20;
constexpr int kPadding = 14;
constexpr int kMinWidth = 200;
constexpr int kMaxWidth = 352;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 24;
constexpr const char* kCaption = "Zephyrion";
constexpr int kBelowSize = 18;
constexpr int kBelowHeight = 26;
// Where a box stands when it fits there: under the lines of the game-over screen (y 200 to
// 232) and of the clear screen (y 220 to 252).
constexpr int kTopBelowTheScreens = 262;
constexpr int kMargin = 8;

constexpr Rgb kBody{20, 24, 52};
constexpr Rgb kFrame{170, 180, 230};
constexpr Rgb kCaptionBar{44, 64, 150};
constexpr Rgb kErrorBar{150, 36, 36};
constexpr Rgb kButton{56, 76, 170};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBelowColour{255, 230, 150};

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so any other byte
// begins one.
bool StartsCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

void Fill(SDL_Surface* surface, SDL_Rect area, Rgb colour) {
  SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
}

// A rectangle with a one-pixel frame.
void Framed(SDL_Surface* surface, SDL_Rect area, Rgb inside, Rgb frame) {
  // The whole area is painted in the frame colour, and the inside, one pixel smaller on each side,
  // goes over it.
  Fill(surface, area, frame);
  Fill(surface, {area.x + 1, area.y + 1, area.w - 2, area.h - 2}, inside);
}

void Write(SDL_Surface* surface, TextRenderer& text, std::string_view line, int x, int y,
           Rgb colour = kWhite, int pointSize = kPointSize) {
  SDL_Surface* rendered = text.Render(line, colour, pointSize);
  if (rendered == nullptr) return;
  SDL_Rect at{x, y, rendered->w, rendered->h};
  SDL_BlitSurface(rendered, nullptr, surface, &at);
}

}  // namespace

// Breaks at each newline and wherever a line grows wider than width. An empty line, or an empty
// message, still yields one empty string, because the inner loop runs at least once.
std::vector<std::string> WrapText(TextRenderer& text, std::string_view message, int pointSize,
                                  int width) {
  std::vector<std::string> lines;
  while (true) {
    const auto end = message.find('\n');
    std::string_view rest = message.substr(0, end);
    do {
      // The longest start of the rest that fits, at least one character.
      size_t fits = 0, lastSpace = 0;
      for (size_t at = 1; at <= rest.size(); ++at) {
        if (at < rest.size() && !StartsCharacter(rest[at])) continue;
        // The first character is taken even when it is too wide; otherwise nothing would be
        // removed from the rest and the loop would not end.
        if (fits > 0 && text.Width(rest.substr(0, at), pointSize) > width) break;
        fits = at;
        if (at < rest.size() && rest[at] == ' ') lastSpace = at;
      }
      const bool broken = fits < rest.size();
      // Prefers the last space that fits. If "HELLO WORLD" fits up to "HELLO WO", fits is 8 and
      // lastSpace 5, so the line is "HELLO". Text without spaces is cut between characters.
      const size_t cut = broken && lastSpace > 0 ? lastSpace : fits;
      lines.emplace_back(rest.substr(0, cut));
      rest.remove_prefix(cut);
      // Spaces at the break are dropped so that the next line does not begin indented.
      while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    } while (!rest.empty());
    if (end == std::string_view::npos) break;
    message.remove_prefix(end + 1);
  }
  return lines;
}

MessagePanel::MessagePanel(TextRenderer& text, std::string_view message, bool error,
                           std::string_view below)
    : below_(below), allGlyphs_(text.HasAllGlyphs(message)) {
  lines_ = WrapText(text, message, kPointSize, kMaxWidth - 2 * kPadding);
  // As many lines as the playfield holds; a longer message is on stderr in full.
  const int maxLines =
      (kPlayfieldHeight - 2 * kPadding - kCaptionHeight - kButtonHeight - 3 * kPadding) /
      kLineHeight;
  // The limit comes to 364 / 20 = 18 lines.
  if (static_cast<int>(lines_.size()) > maxLines) lines_.resize(maxLines);
  int widest = text.Width(kCaption, kPointSize);
  for (const std::string& line : lines_)
    widest = std::max(widest, text.Width(line, kPointSize));
  if (!below_.empty()) widest = std::max(widest, text.Width(below_, kBelowSize));
  const int width = std::clamp(widest + 2 * kPadding, kMinWidth, kMaxWidth);
  // This sum has to match the steps by which Draw moves down the box; a change to one needs the
  // same change in the other.
  const int height = kCaptionHeight + kPadding + static_cast<int>(lines_.size()) * kLineHeight +
                     (below_.empty() ? 0 : kBelowHeight) + kPadding + kButtonHeight + kPadding;
  const int left = (kPlayfieldWidth - width) / 2;
  // A box of three lines without a line below is 146 high and stands at 262. Beyond a height of
  // 208 it moves up to keep the bottom margin. With 18 lines and a line below it is 472 high,
  // which would give -2, so the top is held at 0.
  const int top = std::max(0, std::min(kTopBelowTheScreens, kPlayfieldHeight - kMargin - height));
  bounds_ = {left, top, left + width, top + height};
  const int buttonLeft = left + (width - kButtonWidth) / 2;
  const int buttonTop = top + height - kPadding - kButtonHeight;
  ok_ = {buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight};
  // Draw reads lines_, below_, bounds_ and ok_, so it has to come last.
  Draw(text, error);
}

MessagePanel::~MessagePanel() {
  SDL_FreeSurface(picture_);
}

void MessagePanel::Draw(TextRenderer& text, bool error) {
  const int w = bounds_.Width(), h = bounds_.Height();
  picture_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (picture_ == nullptr) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  Framed(picture_, {0, 0, w, h}, kBody, kFrame);
  // Starts one pixel in and ends at kCaptionHeight, which leaves the frame visible around the bar.
  Fill(picture_, {1, 1, w - 2, kCaptionHeight - 1}, error ? kErrorBar : kCaptionBar);
  Write(picture_, text, kCaption, 6, 2);
  int y = kCaptionHeight + kPadding;
  for (const std::string& line : lines_) {
    Write(picture_, text, line, (w - text.Width(line, kPointSize)) / 2, y);
    y += kLineHeight;
  }
  if (!below_.empty()) {
    Write(picture_, text, below_, (w - text.Width(below_, kBelowSize)) / 2, y, kBelowColour,
          kBelowSize);
  }
  // Shifts the button from playfield coordinates to those of the picture, whose origin is the
  // box's own corner.
  const SDL_Rect button{ok_.Left - bounds_.Left, ok_.Top - bounds_.Top, ok_.Width(), ok_.Height()};
  Framed(picture_, button, kButton, kWhite);
  Write(picture_, text, "OK", button.x + (button.w - text.Width("OK", kPointSize)) / 2,
        button.y + (button.h - kLineHeight) / 2 + 2);
}

}  // namespace zephyrion
