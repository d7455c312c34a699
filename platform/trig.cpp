#include "platform/trig.hpp"

#include <array>
#include <cmath>

// Built with -ffp-contract=off: a multiply and an add fused into one instruction would
// round once where the other builds round twice.

namespace zephyrion {
namespace {

// A number as the unevaluated sum hi + lo, |lo| at most half an ulp of hi: 106 bits.
struct DoubleDouble {
  double hi, lo;
};

// a + b exactly (Knuth).
DoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, when |a| >= |b| (Dekker).
DoubleDouble FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a * b exactly, from halves of 26 bits (Veltkamp and Dekker).
DoubleDouble TwoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double p = a * b;
  const double ta = kSplitter * a, tb = kSplitter * b;
  const double ah = ta - (ta - a), al = a - ah;
  const double bh = tb - (tb - b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DoubleDouble Add(DoubleDouble a, DoubleDouble b) {
  DoubleDouble s = TwoSum(a.hi, b.hi);
  const DoubleDouble t = TwoSum(a.lo, b.lo);
  s = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(s.hi, s.lo + t.lo);
}

DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble p = TwoProduct(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

DoubleDouble Negate(DoubleDouble a) {
  return {-a.hi, -a.lo};
}

constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// π/2 in pieces of 26, 26, 26 and 53 bits: 131 bits in all.
constexpr std::array<double, 4> kHalfPi = {0x1.921fb50000000p+0, 0x1.110b460000000p-26,
                                           0x1.1a62630000000p-54, 0x1.8a2e03707344ap-81};
// Beyond this the game never goes; there an exact remainder keeps the reduction finite.
constexpr double kLargeArgument = 0x1p40;

// sin r = r + r·z·P(z) and cos r = 1 + z·Q(z) with z = r², for |r| <= π/4: the Taylor
// coefficients (-1)^k/(2k+1)! and (-1)^k/(2k)!, the first seven as double-doubles and the
// small rest, k = 8..14, as doubles.
constexpr std::array<DoubleDouble, 7> kSinHead = {{
    {-0x1.5555555555555p-3, -0x1.5555555555555p-57},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73},
    {-0x1.ae64567f544e4p-26, 0x1.c062e06d1f209p-80},
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},
    {-0x1.ae7f3e733b81fp-41, -0x1.1d8656b0ee8cbp-97},
}};
constexpr std::array<double, 7> kSinTail = {
    0x1.952c77030ad4ap-49, -0x1.2f49b46814157p-57, 0x1.71b8ef6dcf572p-66,  -0x1.761b41316381ap-75,
    0x1.3f3ccdd165fa9p-84, -0x1.d1ab1c2dccea3p-94, 0x1.259f98b4358adp-103,
};
constexpr std::array<DoubleDouble, 7> kCosHead = {{
    {-0x1.0000000000000p-1, 0.0},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {-0x1.27e4fb7789f5cp-22, -0x1.cbbc05b4fa99ap-76},
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {-0x1.93974a8c07c9dp-37, -0x1.05d6f8a2efd1fp-92},
}};
constexpr std::array<double, 7> kCosTail = {
    0x1.ae7f3e733b81fp-45, -0x1.6827863b97d97p-53, 0x1.e542ba4020225p-62, -0x1.0ce396db7f853p-70,
    0x1.f2cf01972f578p-80, -0x1.88e85fc6a4e5ap-89, 0x1.0a18a2635085dp-98,
};

// head(z) + z^7·tail(z) by Horner's rule: the tail in doubles, the head in double-doubles.
DoubleDouble Series(const std::array<DoubleDouble, 7>& head, const std::array<double, 7>& tail,
                    DoubleDouble z) {
  double small = tail.back();
  for (size_t k = tail.size() - 1; k-- > 0;)
    small = small * z.hi + tail[k];
  DoubleDouble sum{small, 0.0};
  for (size_t k = head.size(); k-- > 0;)
    sum = Add(Multiply(sum, z), head[k]);
  return sum;
}

// x = k·π/2 + r with |r| <= π/4; the quadrant is k mod 4.
struct Reduced {
  DoubleDouble r;
  int quadrant;
};

Reduced Reduce(double x) {
  if (std::abs(x) > kLargeArgument) x = std::fmod(x, 4 * kHalfPi[0]);
  const double k = std::nearbyint(x * kTwoOverPi);
  DoubleDouble r{x, 0.0};
  for (double piece : kHalfPi)
    r = Add(r, Negate(TwoProduct(k, piece)));
  const int quadrant = static_cast<int>(std::fmod(k, 4.0));
  return {r, quadrant < 0 ? quadrant + 4 : quadrant};
}

double SinOfReduced(DoubleDouble r) {
  const DoubleDouble z = Multiply(r, r);
  return Add(r, Multiply(Multiply(r, z), Series(kSinHead, kSinTail, z))).hi;
}

double CosOfReduced(DoubleDouble r) {
  const DoubleDouble z = Multiply(r, r);
  return Add({1.0, 0.0}, Multiply(z, Series(kCosHead, kCosTail, z))).hi;
}

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return x - x;  // NaN
  if (x == 0) return x;                 // keeps the sign of zero
  const Reduced reduced = Reduce(x);
  switch (reduced.quadrant) {
    case 0:
      return SinOfReduced(reduced.r);
    case 1:
      return CosOfReduced(reduced.r);
    case 2:
      return -SinOfReduced(reduced.r);
    default:
      return -CosOfReduced(reduced.r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return x - x;
  const Reduced reduced = Reduce(x);
  switch (reduced.quadrant) {
    case 0:
      return CosOfReduced(reduced.r);
    case 1:
      return -SinOfReduced(reduced.r);
    case 2:
      return -CosOfReduced(reduced.r);
    default:
      return SinOfReduced(reduced.r);
  }
}

}  // namespace zephyrion
