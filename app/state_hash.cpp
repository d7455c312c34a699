/*
 * Folds the game into one 64-bit number by feeding its values one after another into a running
 * hash. Order is part of the result: state fields, the form's arithmetic fields, the generator,
 * the form's references, then the sprite tree below the engine. Two checksums compare meaningfully
 * only if both were made with the same values, widths and order.
 */
#include "app/state_hash.hpp"

#include <cstring>
#include <string_view>
#include <type_traits>

#include "app/main_form.hpp"
#include "platform/image_list.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

// FNV-1a, 64 bits.
class Hasher {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001b3ull;
    }
  }
  template <class T>
  void Value(const T& value) {
    // A struct could bring in padding bytes and a pointer an address, which may differ between two
    // equal games.
    static_assert(std::is_arithmetic_v<T>);
    Bytes(&value, sizeof value);
  }
  // The length goes first, so that "ab" then "c" hashes differently from "a" then "bc".
  void Text(std::string_view text) {
    // The same width on every machine: the web build's size_t has 32 bits.
    Value(static_cast<uint64_t>(text.size()));
    Bytes(text.data(), text.size());
  }
  uint64_t Result() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// A reference counts as its sprite's Id, an empty one as 0, so no memory address enters the hash.
template <class T>
uint64_t IdOf(const SpriteRef<T>& ref) {
  return ref ? ref.get()->Id() : 0;
}

// Goes depth first, each sprite before its own children, so a changed order among siblings changes
// the hash too.
void HashSprites(Hasher& h, const TSprite& parent) {
  for (int i = 0; i < parent.Count(); ++i) {
    const TSprite& s = *parent.Child(i);
    h.Value(s.Id());
    // The class by its kind, not its name: renaming a class does not change the game.
    h.Value(static_cast<std::underlying_type_t<SpriteKind>>(s.ClassKind()));
    h.Value(s.X);
    h.Value(s.Y);
    h.Value(s.Z());
    h.Value(s.Width);
    h.Value(s.Height);
    h.Value(s.Collidable);
    h.Value(s.Visible);
    h.Value(s.Movable);
    h.Value(s.Dead());
    if (const auto* image = dynamic_cast<const TImageSprite*>(&s)) {
      h.Text(image->Image ? image->Image->Name() : std::string_view());
      h.Value(image->FramePos);
      h.Value(image->FrameSpeed);
    }
    if (const auto* ex = dynamic_cast<const TImageSpriteEx*>(&s)) h.Value(ex->Alpha);
    HashSprites(h, s);
  }
}

}  // namespace

uint64_t GameStateHash(const TForm1& form) {
  Hasher h;
  auto hashField = [&](const auto& field) {
    using Number = PlainNumber<std::remove_cvref_t<decltype(field)>>;
    if constexpr (std::is_arithmetic_v<Number>) {
      h.Value(static_cast<Number>(field));
    } else {
      h.Value(IdOf(field));
    }
  };
  VisitGameState([&](const char*, auto member, const auto&) { hashField(form.State.*member); });
  // The form's counters, the generator, then the form's references.
  VisitFormFields([&](const char*, auto member, const auto&) {
    // Decided at compile time for each field; the second pass takes exactly those skipped here.
    if constexpr (std::is_arithmetic_v<PlainNumber<FieldOf<decltype(member)>>>) {
      hashField(form.*member);
    }
  });
  h.Value(form.RandomSource.State());
  VisitFormFields([&](const char*, auto member, const auto&) {
    if constexpr (!std::is_arithmetic_v<PlainNumber<FieldOf<decltype(member)>>>) {
      hashField(form.*member);
    }
  });
  HashSprites(h, form.DXSpriteEngine);
  return h.Result();
}

}  // namespace zephyrion
