// The 32-bit integers of the game-state record and of the form's counters. Their sums,
// differences and products wrap around at the ends of the 32-bit range, as the integer
// arithmetic of the platform the game was made for does: a score or a screen size set to
// an extreme (the simulator's `set`) carries a sum past the range, never into undefined
// behaviour. Everywhere else such a value reads as a plain int32_t.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace zephyrion {

// Integers that fit in 32 bits; wider ones do not mix in, they would be cut.
template <class T>
concept NarrowInteger = std::integral<T> && sizeof(T) <= sizeof(int32_t);

class WrappingInt32 {
 public:
  constexpr WrappingInt32() = default;
  // Explicit, so that `flag ? ScreenWidth - Width : 0` is an int32_t, not ambiguous.
  template <NarrowInteger T>
  explicit constexpr WrappingInt32(T value) : value_(static_cast<int32_t>(value)) {}
  template <NarrowInteger T>
  constexpr WrappingInt32& operator=(T value) {
    value_ = static_cast<int32_t>(value);
    return *this;
  }
  constexpr operator int32_t() const { return value_; }  // NOLINT: reads as an int32_t

  // The operators take the other operand as it comes, so that `Score + 100` picks one of
  // these over the built-in int arithmetic (which may overflow). With a real the
  // arithmetic is the built-in one, in reals, as on the original platform.

  friend constexpr WrappingInt32 operator+(WrappingInt32 a, WrappingInt32 b) {
    return Wrap(int64_t{a.value_} + b.value_);
  }
  friend constexpr WrappingInt32 operator-(WrappingInt32 a, WrappingInt32 b) {
    return Wrap(int64_t{a.value_} - b.value_);
  }
  friend constexpr WrappingInt32 operator*(WrappingInt32 a, WrappingInt32 b) {
    return Wrap(int64_t{a.value_} * b.value_);
  }
  template <NarrowInteger T>
  friend constexpr WrappingInt32 operator+(WrappingInt32 a, T b) {
    return a + WrappingInt32(b);
  }
  template <NarrowInteger T>
  friend constexpr WrappingInt32 operator+(T a, WrappingInt32 b) {
    return WrappingInt32(a) + b;
  }
  template <NarrowInteger T>
  friend constexpr WrappingInt32 operator-(WrappingInt32 a, T b) {
    return a - WrappingInt32(b);
  }
  template <NarrowInteger T>
  friend constexpr WrappingInt32 operator-(T a, WrappingInt32 b) {
    return WrappingInt32(a) - b;
  }
  template <NarrowInteger T>
  friend constexpr WrappingInt32 operator*(WrappingInt32 a, T b) {
    return a * WrappingInt32(b);
  }
  template <NarrowInteger T>
  friend constexpr WrappingInt32 operator*(T a, WrappingInt32 b) {
    return WrappingInt32(a) * b;
  }
  constexpr WrappingInt32 operator-() const { return Wrap(-int64_t{value_}); }

  constexpr WrappingInt32& operator+=(int32_t other) { return *this = *this + other; }
  constexpr WrappingInt32& operator-=(int32_t other) { return *this = *this - other; }
  constexpr WrappingInt32& operator++() { return *this += 1; }
  constexpr WrappingInt32& operator--() { return *this -= 1; }
  constexpr WrappingInt32 operator++(int) {
    const WrappingInt32 before = *this;
    ++*this;
    return before;
  }
  constexpr WrappingInt32 operator--(int) {
    const WrappingInt32 before = *this;
    --*this;
    return before;
  }

 private:
  // The low 32 bits, as two's complement (the conversion is modular since C++20).
  static constexpr WrappingInt32 Wrap(int64_t value) {
    return WrappingInt32(static_cast<int32_t>(value));
  }

  int32_t value_ = 0;
};

// The plain number a field holds, for code that reads fields by their type (traces,
// checksums, `set`): an int32_t for a WrappingInt32, else the field's own type.
template <class Field>
using PlainNumber = std::conditional_t<std::is_same_v<Field, WrappingInt32>, int32_t, Field>;

}  // namespace zephyrion
