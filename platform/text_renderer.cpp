#include "platform/text_renderer.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#include <strings.h>
#endif

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "platform/font_cache.hpp"
#include "platform/utf8.hpp"

namespace zephyrion {
namespace {

// Windows shows 12-point text at 16 pixels; the screens are laid out for that.
constexpr int kDpi = 96;
// More texts than any frame draws; the score and the fading banner make new ones all the
// time, and each kept text costs a few kilobytes.
constexpr size_t kCacheSize = 32;

#ifdef __EMSCRIPTEN__
// A web page has no fonts of its own to look through: the page brings the game's font
// along and puts it here.
FontChoice FindJapaneseFont() {
  return {.family = "Zephyrion Gothic", .file = "/fonts/game.ttf"};
}
#else
bool HasFamily(FcPattern* font, const char* wanted) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(family), wanted) == 0) return true;
  }
  return false;
}

bool SpeaksJapanese(FcPattern* font) {
  FcLangSet* langs = nullptr;
  return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
         FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

FontChoice Describe(FcPattern* font) {
  FontChoice choice;
  FcChar8* text = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &text) == FcResultMatch) {
    choice.family = reinterpret_cast<const char*>(text);
  }
  if (FcPatternGetString(font, FC_FILE, 0, &text) == FcResultMatch) {
    choice.file = reinterpret_cast<const char*>(text);
  }
  FcPatternGetInteger(font, FC_INDEX, 0, &choice.index);
  return choice;
}

// Whether an installed font carries the family's name: a match can be that family only
// then, and one look through the fonts is much cheaper than a match.
bool Installed(const char* family) {
  const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
  if (fonts == nullptr) return false;
  return std::any_of(fonts->fonts, fonts->fonts + fonts->nfont,
                     [family](FcPattern* font) { return HasFamily(font, family); });
}

// Asks fontconfig for a font; fontconfig answers every query with something, so the
// answer is accepted only when it really is the family asked for (or, without a family,
// when it covers Japanese).
bool Match(const char* family, FontChoice& choice) {
  if (family && !Installed(family)) return false;
  FcPattern* query = FcPatternCreate();
  if (family) {
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  } else {
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(query, FC_LANG, langs);
    FcLangSetDestroy(langs);
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  }
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, query, &result);
  bool found = false;
  if (font) {
    found = (family ? HasFamily(font, family) : true) && SpeaksJapanese(font);
    if (found) choice = Describe(font);
    FcPatternDestroy(font);
  }
  FcPatternDestroy(query);
  return found;
}

// Makes fontconfig's configuration current, as FcInit loads it but for the examples:
// FcInit also parses every file of fontconfig's folder of optional settings (for
// fc-conflist), which takes half as long again as the configuration in use (about 3 ms
// here). Where that configuration cannot be read or names no cache folder, nothing is made
// current, and FcInit applies its own fallbacks.
void LoadFontConfiguration() {
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return;
  bool usable = FcConfigParseAndLoad(config, nullptr, FcTrue);
  if (usable) {
    FcStrList* caches = FcConfigGetCacheDirs(config);
    usable = caches != nullptr && FcStrListNext(caches) != nullptr;
    if (caches) FcStrListDone(caches);
  }
  if (usable) FcConfigSetCurrent(config);  // which holds a reference of its own
  FcConfigDestroy(config);
}

void AddAll(FcStrList* list, std::vector<std::string>& paths) {
  if (list == nullptr) return;
  while (const FcChar8* path = FcStrListNext(list))
    paths.emplace_back(reinterpret_cast<const char*>(path));
  FcStrListDone(list);
}

// What fontconfig's answer rests on: the configuration files and folders it read with the
// folders they lie in (a new file beside them may be read next time), the font folders
// (present or not), and the places of the user's own settings.
std::vector<std::string> FontconfigInputs() {
  std::vector<std::string> paths;
  AddAll(FcConfigGetConfigFiles(nullptr), paths);
  const size_t configFiles = paths.size();
  for (size_t i = 0; i < configFiles; ++i)
    paths.push_back(std::filesystem::path(paths[i]).parent_path().string());
  AddAll(FcConfigGetFontDirs(nullptr), paths);
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') {
    paths.push_back(std::string(config) + "/fontconfig");
  } else if (home && home[0] == '/') {
    paths.push_back(std::string(home) + "/.config/fontconfig");
  }
  if (home && home[0] == '/') {
    paths.push_back(std::string(home) + "/.fonts.conf");
    paths.push_back(std::string(home) + "/.fonts.conf.d");
  }
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

FontChoice FindJapaneseFont() {
  static constexpr std::array<const char*, 4> kPreferred = {"ＭＳ Ｐゴシック", "MS PGothic",
                                                            "IPAPGothic", nullptr};
  if (!FcInit()) throw std::runtime_error("fontconfig cannot be initialised");
  FontChoice choice;
  for (const char* family : kPreferred) {
    if (Match(family, choice)) return choice;
  }
  throw std::runtime_error("no font for Japanese text is installed (try fonts-ipafont-gothic)");
}
#endif

uint32_t Pack(Rgb c) {
  return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

// FreeType reads the font file instead of mapping it: only the tables it keeps and the
// glyphs it renders come into memory, not the pages around every glyph it looks at.
unsigned long ReadFont(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                       unsigned long count) {
  if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek: 0 is success
  const ssize_t got = ::pread(stream->descriptor.value, buffer, count, static_cast<off_t>(offset));
  return got < 0 ? 0 : static_cast<unsigned long>(got);
}

void CloseFont(FT_Stream stream) {
  ::close(stream->descriptor.value);
  delete stream;
}

// The face of the font file at that size; FreeType owns the file from here on. Only a
// regular file is a font: opening a FIFO would wait for a writer.
FT_Face OpenFace(FT_Library library, const std::string& file, int index) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  auto* stream = new FT_StreamRec{};
  stream->size = static_cast<unsigned long>(info.st_size);
  stream->descriptor.value = fd;
  stream->read = ReadFont;
  stream->close = CloseFont;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  FT_Face face = nullptr;
  return FT_Open_Face(library, &args, index, &face) == 0 ? face : nullptr;
}

bool HasGlyphs(FT_Face face, std::string_view text) {
  const std::u32string characters = DecodeUtf8(text);
  return std::all_of(characters.begin(), characters.end(),
                     [face](char32_t c) { return FT_Get_Char_Index(face, c) != 0; });
}

int32_t CeilPixels(FT_Pos value) {
  return static_cast<int32_t>((value + 63) >> 6);
}

// One glyph's coverage, placed relative to the pen's start and the line's top.
struct PlacedGlyph {
  int32_t left, top, width, rows;
  std::vector<uint8_t> coverage;
};

// A line of text: its glyphs and the box they need, which holds the font's line and the
// pen's whole way, and more where a glyph reaches beyond them.
struct Line {
  std::vector<PlacedGlyph> glyphs;
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t Width() const { return right - left; }
};

// Renders each character as FreeType hints and anti-aliases it, at the advances of its
// hinted outline, kerned where the font says so.
Line LayOut(FT_Face face, std::string_view text) {
  const FT_Fixed scale = face->size->metrics.y_scale;
  const int32_t ascent = CeilPixels(FT_MulFix(face->ascender, scale));
  Line line;
  line.bottom = CeilPixels(FT_MulFix(face->ascender - face->descender, scale));
  FT_Pos pen = 0;
  FT_UInt previous = 0;
  for (char32_t c : DecodeUtf8(text)) {
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (previous != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kerning{};
      FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kerning);
      pen += kerning.x;
    }
    previous = index;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
      continue;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    PlacedGlyph glyph{static_cast<int32_t>(pen >> 6) + slot->bitmap_left,
                      ascent - slot->bitmap_top,
                      static_cast<int32_t>(bitmap.width),
                      static_cast<int32_t>(bitmap.rows),
                      {}};
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    for (int32_t row = 0; row < glyph.rows; ++row) {
      std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, glyph.width,
                  glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
    }
    line.left = std::min(line.left, glyph.left);
    line.right = std::max(line.right, glyph.left + glyph.width);
    line.top = std::min(line.top, glyph.top);
    line.bottom = std::max(line.bottom, glyph.top + glyph.rows);
    line.glyphs.push_back(std::move(glyph));
    pen += slot->advance.x;
  }
  line.right = std::max(line.right, static_cast<int32_t>(pen >> 6));
  return line;
}

// The text in colour on a transparent surface.
SDL_Surface* Compose(const Line& line, Rgb colour) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, std::max(1, line.Width()), line.bottom - line.top, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  const uint32_t rgb = Pack(colour);
  for (const PlacedGlyph& g : line.glyphs) {
    for (int32_t row = 0; row < g.rows; ++row) {
      auto* pixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                 (g.top - line.top + row) * surface->pitch);
      for (int32_t column = 0; column < g.width; ++column) {
        const uint32_t alpha = g.coverage[static_cast<size_t>(row) * g.width + column];
        uint32_t& pixel = pixels[g.left - line.left + column];
        // Where glyphs overlap, the stronger coverage wins.
        if (alpha > (pixel >> 24)) pixel = (alpha << 24) | rgb;
      }
    }
  }
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  return surface;
}

constexpr uint32_t kOutlinedKey = 1u << 24;  // beside the colour in the cache's key
constexpr uint32_t kRimOpacity = 220;        // of 255

// The text on a dark rim: every pixel next to a stroke takes some of the stroke's opacity
// in black, under the stroke itself.
SDL_Surface* Outline(SDL_Surface* text) {
  SDL_Surface* plain = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ARGB8888, 0);
  if (plain == nullptr) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, plain->w + 2, plain->h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) {
    SDL_FreeSurface(plain);
    throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  }
  auto at = [&](int x, int y) -> uint32_t {
    if (x < 0 || y < 0 || x >= plain->w || y >= plain->h) return 0;
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(plain->pixels) +
                                             y * plain->pitch)[x];
  };
  for (int y = 0; y < out->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < out->w; ++x) {
      uint32_t rim = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx)
          rim = std::max(rim, at(x - 1 + dx, y - 1 + dy) >> 24);
      }
      rim = rim * kRimOpacity / 255;
      const uint32_t stroke = at(x - 1, y - 1);
      const uint32_t a = stroke >> 24;
      const uint32_t alpha = a + rim * (255 - a) / 255;
      if (alpha == 0) {
        row[x] = 0;
        continue;
      }
      auto channel = [&](int shift) { return ((stroke >> shift) & 0xFF) * a / alpha; };
      row[x] = alpha << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
    }
  }
  SDL_FreeSurface(plain);
  SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
  return out;
}

}  // namespace

TextRenderer::Library::Library() {
  if (FT_Init_FreeType(&handle) != 0) throw std::runtime_error("FreeType cannot be initialised");
}

TextRenderer::Library::~Library() {
  FT_Done_FreeType(handle);
}

TextRenderer::TextRenderer([[maybe_unused]] FontLookup lookup,
                           [[maybe_unused]] std::filesystem::path fontCache) {
#ifdef __EMSCRIPTEN__
  // A page has one thread, and its font is where the page put it.
  LookUpFont();
  Ready();
#else
  if (lookup == FontLookup::Now) {
    LookUpFont();
    Ready();
  } else {
    // The thread has fontconfig to itself, from its configuration to FcFini.
    lookup_ = std::thread([this, cache = std::move(fontCache)] {
      if (!cache.empty() && OpenCachedFont(cache)) return;
      LoadFontConfiguration();
      LookUpFont();
      if (!cache.empty() && face_)
        WriteFontCache(cache, {family_, file_, faceIndex_}, FontconfigInputs());
      FcFini();
    });
  }
#endif
}

void TextRenderer::LookUpFont() {
  try {
    const FontChoice choice = FindJapaneseFont();
    FT_Face face = OpenFace(library_.handle, choice.file, choice.index);
    if (face == nullptr) throw std::runtime_error("cannot open font " + choice.file);
    Take(choice, face);
  } catch (...) {
    lookupFailure_ = std::current_exception();
  }
}

bool TextRenderer::OpenCachedFont(const std::filesystem::path& cache) {
  const std::optional<FontChoice> choice = ReadFontCache(cache);
  if (!choice) return false;
  FT_Face face = OpenFace(library_.handle, choice->file, choice->index);
  // A font that cannot show the game's Japanese is none of fontconfig's answers.
  if (face == nullptr || !HasGlyphs(face, "データの読み込みに失敗しました。")) {
    if (face) FT_Done_Face(face);
    return false;
  }
  Take(*choice, face);
  return true;
}

void TextRenderer::Take(const FontChoice& choice, FT_Face face) {
  family_ = choice.family;
  file_ = choice.file;
  faceIndex_ = choice.index;
  face_ = face;
}

void TextRenderer::Ready() const {
  if (lookup_.joinable()) lookup_.join();
  if (lookupFailure_) std::rethrow_exception(lookupFailure_);
}

TextRenderer::~TextRenderer() {
  if (lookup_.joinable()) lookup_.join();
  for (auto& [key, cached] : cache_)
    SDL_FreeSurface(cached.surface);
  if (face_) FT_Done_Face(face_);  // and its sizes
}

// One face serves every size (a face holds the font's tables, about 0.25 MB); each size
// keeps its own scaled metrics and hinting.
FT_Face TextRenderer::FontOfSize(int pointSize) {
  if (auto found = sizes_.find(pointSize); found != sizes_.end()) {
    FT_Activate_Size(found->second);
    return face_;
  }
  Ready();
  FT_Size size = nullptr;
  if (FT_New_Size(face_, &size) != 0 || FT_Activate_Size(size) != 0 ||
      FT_Set_Char_Size(face_, 0, FT_F26Dot6{pointSize} * 64, kDpi, kDpi) != 0) {
    if (size) FT_Done_Size(size);
    throw std::runtime_error("cannot size font " + file_);
  }
  sizes_.emplace(pointSize, size);
  return face_;
}

SDL_Surface* TextRenderer::Render(std::string_view text, Rgb colour, int pointSize, bool outlined) {
  if (text.empty()) return nullptr;
  Key key{std::string(text), Pack(colour) | (outlined ? kOutlinedKey : 0), pointSize};
  auto found = cache_.find(key);
  if (found != cache_.end()) {
    ages_.splice(ages_.begin(), ages_, found->second.age);
    return found->second.surface;
  }
  SDL_Surface* rendered = outlined ? Outline(Render(text, colour, pointSize))
                                   : Compose(LayOut(FontOfSize(pointSize), text), colour);
  if (rendered == nullptr) throw std::runtime_error(std::string("text: ") + SDL_GetError());
  if (cache_.size() >= kCacheSize) {
    auto oldest = cache_.find(ages_.back());
    SDL_FreeSurface(oldest->second.surface);
    cache_.erase(oldest);
    ages_.pop_back();
  }
  ages_.push_front(key);
  cache_.emplace(std::move(key), CachedText{rendered, ages_.begin()});
  return rendered;
}

int TextRenderer::Width(std::string_view text, int pointSize) {
  std::pair<std::string, int> key{std::string(text), pointSize};
  if (const auto found = widths_.find(key); found != widths_.end()) return found->second;
  // The lines of the screens are measured in every frame; what a message's wrapping tries
  // once is forgotten with the rest when there is too much of it.
  if (widths_.size() >= kCacheSize) widths_.clear();
  const int width = LayOut(FontOfSize(pointSize), text).Width();
  widths_.emplace(std::move(key), width);
  return width;
}

bool TextRenderer::HasAllGlyphs(std::string_view text) {
  return HasGlyphs(FontOfSize(12), text);
}

}  // namespace zephyrion
