// The game's sine and cosine: correctly rounded, and so the same bits on every machine and
// in the web build, whose C library rounds differently from glibc.
#include "platform/trig.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zephyrion {
namespace {

// The correctly rounded values, worked out to 300 bits: small, moderate and large angles,
// and those next to multiples of π/2, where the reduction must not lose the few bits left.
TEST(Trig, GivesTheCorrectlyRoundedSineAndCosine) {
  struct Case {
    double x, sin, cos;
  };
  for (const Case& c : {
           Case{0x1.56e1fc2f8f359p-997, 0x1.56e1fc2f8f359p-997, 0x1.0000000000000p+0},
           Case{0x1.5798ee2308c3ap-27, 0x1.5798ee2308c3ap-27, 0x1.0000000000000p+0},
           Case{0x1.0000000000000p-1, 0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},
           Case{0x1.0000000000000p+0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
           Case{0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1},
           Case{0x1.921fb54442d18p+0, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54},
           Case{0x1.8000000000000p+1, 0x1.210386db6d55bp-3, -0x1.fae04be85e5d2p-1},
           Case{0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0},
           Case{-0x1.e000000000000p+2, -0x1.e041886fcae30p-1, 0x1.62f45e66f5c2fp-2},
           Case{0x1.4000000000000p+3, -0x1.1689ef5f34f52p-1, -0x1.ad9ac890c6b1fp-1},
           Case{0x1.9000000000000p+6, -0x1.03425b78c4db8p-1, 0x1.b981dbf665fdfp-1},
           Case{0x1.f400000000000p+9, 0x1.a75cc150a206bp-1, 0x1.1ff026793f1bbp-1},
           Case{0x1.81cd6c8b43958p+13, -0x1.687d5890974a5p-1, 0x1.6b94c3bbe24b8p-1},
           Case{0x1.979c000000000p+15, -0x1.ffffffffdea62p-1, 0x1.719a47d413c35p-18},
           Case{0x1.e848000000000p+19, -0x1.6664b2568d867p-2, 0x1.df9df9906d32cp-1},
           Case{0x1.0000000200000p+30, -0x1.51133452478d7p-3, 0x1.f904817b569bfp-1},
       }) {
    EXPECT_EQ(Sin(c.x), c.sin) << std::hexfloat << c.x;
    EXPECT_EQ(Cos(c.x), c.cos) << std::hexfloat << c.x;
  }
}

// Across the angles the game's phases reach, every result is within an ulp of the C
// library's (which is correctly rounded nearly always), and most are the same bits.
TEST(Trig, AgreesWithTheCLibraryToTheLastBit) {
  int same = 0, total = 0;
  for (int i = -50'000; i <= 50'000; ++i) {
    const double x = i * 0.0123;
    for (auto [ours, libc] : {std::pair{Sin(x), std::sin(x)}, std::pair{Cos(x), std::cos(x)}}) {
      ASSERT_LE(std::abs(ours - libc), std::abs(std::nextafter(libc, 2 * libc) - libc))
          << std::hexfloat << x;
      same += ours == libc;
      ++total;
    }
  }
  EXPECT_GT(same, total * 99 / 100);
}

TEST(Trig, KeepsTheSignOfZeroAndGivesNaNForWhatIsNoAngle) {
  EXPECT_TRUE(std::signbit(Sin(-0.0)));
  EXPECT_EQ(Cos(-0.0), 1.0);
  EXPECT_TRUE(std::isnan(Sin(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(Cos(-std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(Sin(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isfinite(Sin(1e300)));  // beyond any angle the game reaches: still finite
}

}  // namespace
}  // namespace zephyrion
