#include "platform/text_renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/utf8.hpp"

namespace zephyrion {
namespace {

// Windows shows 12-point text at 16 pixels; the screens are laid out for that.
constexpr int kDpi = 96;
constexpr size_t kCacheSize = 256;

struct FontChoice {
  std::string family, file;
  int index = 0;
};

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

// Asks fontconfig for a font; fontconfig answers every query with something, so the
// answer is accepted only when it really is the family asked for (or, without a family,
// when it covers Japanese).
bool Match(const char* family, FontChoice& choice) {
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

uint32_t Pack(Rgb c) {
  return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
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

TextRenderer::TextRenderer(FontLookup lookup) {
  if (lookup == FontLookup::Now) {
    LookUpFont();
    Ready();
  } else {
    lookup_ = std::thread([this] { LookUpFont(); });
  }
  if (TTF_Init() != 0) {
    Ready();
    throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  }
}

void TextRenderer::LookUpFont() {
  try {
    const FontChoice choice = FindJapaneseFont();
    family_ = choice.family;
    file_ = choice.file;
    faceIndex_ = choice.index;
  } catch (...) {
    lookupFailure_ = std::current_exception();
  }
}

void TextRenderer::Ready() const {
  if (lookup_.joinable()) lookup_.join();
  if (lookupFailure_) std::rethrow_exception(lookupFailure_);
}

TextRenderer::~TextRenderer() {
  if (lookup_.joinable()) lookup_.join();
  for (auto& [key, cached] : cache_)
    SDL_FreeSurface(cached.surface);
  for (auto& [size, font] : fonts_)
    TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TextRenderer::FontOfSize(int pointSize) {
  auto found = fonts_.find(pointSize);
  if (found != fonts_.end()) return found->second;
  Ready();
  TTF_Font* font = TTF_OpenFontIndexDPI(file_.c_str(), pointSize, faceIndex_, kDpi, kDpi);
  if (font == nullptr) {
    throw std::runtime_error("cannot open font " + file_ + ": " + TTF_GetError());
  }
  fonts_.emplace(pointSize, font);
  return font;
}

SDL_Surface* TextRenderer::Render(std::string_view text, Rgb colour, int pointSize, bool outlined) {
  if (text.empty()) return nullptr;
  Key key{std::string(text), Pack(colour) | (outlined ? kOutlinedKey : 0), pointSize};
  auto found = cache_.find(key);
  if (found != cache_.end()) {
    ages_.splice(ages_.begin(), ages_, found->second.age);
    return found->second.surface;
  }
  SDL_Surface* rendered = nullptr;
  if (outlined) {
    rendered = Outline(Render(text, colour, pointSize));
  } else {
    const SDL_Color fg{colour.r, colour.g, colour.b, 255};
    rendered = TTF_RenderUTF8_Blended(FontOfSize(pointSize), std::get<0>(key).c_str(), fg);
    if (rendered == nullptr) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  }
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
  int width = 0;
  if (TTF_SizeUTF8(FontOfSize(pointSize), std::string(text).c_str(), &width, nullptr) != 0) {
    throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  }
  return width;
}

bool TextRenderer::HasAllGlyphs(std::string_view text) {
  TTF_Font* font = FontOfSize(12);
  for (char32_t c : DecodeUtf8(text)) {
    if (!TTF_GlyphIsProvided32(font, c)) return false;
  }
  return true;
}

}  // namespace zephyrion
