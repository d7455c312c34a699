// Text in a proportional Japanese gothic font found through fontconfig and drawn by
// FreeType, with rendered strings cached: the heads-up display draws the same texts every
// frame.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>

#include "platform/formats/asset_files.hpp"

struct SDL_Surface;
typedef struct FT_LibraryRec_* FT_Library;  // FreeType's own names
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_SizeRec_* FT_Size;

namespace zephyrion {

struct FontChoice;

// When the font is looked up: at once, or on a thread of its own while the caller goes
// on opening the display (fontconfig reads its whole configuration first).
enum class FontLookup { Now, InBackground };

class TextRenderer {
 public:
  // Finds the font; throws std::runtime_error when no Japanese font is installed (with
  // InBackground, Ready and every later call throw it). In the background the lookup
  // first tries the answer kept in fontCache (when given), and keeps its own answer there.
  explicit TextRenderer(FontLookup lookup = FontLookup::Now, std::filesystem::path fontCache = {});
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Waits for the font lookup.
  void Ready() const;

  // The rendered text (owned by the cache), or nullptr for an empty text. An outlined
  // text has a dark rim one pixel wide around every stroke, so that it reads over any
  // background; it is two pixels wider and higher and its strokes start at (1, 1).
  SDL_Surface* Render(std::string_view text, Rgb colour, int pointSize, bool outlined = false);
  // The width in pixels of the text drawn at that size.
  int Width(std::string_view text, int pointSize);
  // True when the font has a glyph for every character of the text.
  bool HasAllGlyphs(std::string_view text);

  const std::string& FontFamily() const {
    Ready();
    return family_;
  }

 private:
  // The face, set to the size.
  FT_Face FontOfSize(int pointSize);

  using Key = std::tuple<std::string, uint32_t, int>;
  struct CachedText {
    SDL_Surface* surface;
    std::list<Key>::iterator age;
  };
  // Asks fontconfig and opens the font it names.
  void LookUpFont();
  // Opens the font kept in the cache file, when it still stands and shows Japanese.
  bool OpenCachedFont(const std::filesystem::path& cache);
  void Take(const FontChoice& choice, FT_Face face);

  // FreeType itself: made first and ended last, also when the constructor throws.
  struct Library {
    Library();
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    FT_Library handle = nullptr;
  } library_;
  mutable std::thread lookup_;
  std::exception_ptr lookupFailure_;
  std::string family_;
  std::string file_;
  int faceIndex_ = 0;
  FT_Face face_ = nullptr;
  std::map<int, FT_Size> sizes_;
  std::map<Key, CachedText> cache_;
  std::map<std::pair<std::string, int>, int> widths_;  // of a text at a size
  std::list<Key> ages_;                                // most recently used first
};

}  // namespace zephyrion
