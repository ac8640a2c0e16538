// The generator's sequence is fixed by its seed; forced draws come first.
#include "game/random.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A seed and the first five draws that follow it, in order.
struct SeedCase {
  uint32_t seed;
  int32_t draws[5];
};

void PrintTo(const SeedCase& c, std::ostream* out) { *out << "seed " << c.seed; }

class RandomSequence : public ::testing::TestWithParam<SeedCase> {};

TEST_P(RandomSequence, FollowsTheLinearCongruentialStep) {
  // A forced draw left in the queue would be returned before the first generated value and shift
  // the whole comparison.
  ClearForcedDraws();
  SeedRandom(GetParam().seed);
  for (int32_t expected : GetParam().draws) EXPECT_EQ(DrawRandom(), expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequence,
                         ::testing::Values(SeedCase{1, {41, 18467, 6334, 26500, 19169}},
                                           SeedCase{0, {38, 7719, 21238, 2437, 8855}},
                                           SeedCase{12345, {7584, 19164, 25795, 22125, 5828}}));

TEST(Random, ForcedDrawsComeBeforeTheGeneratorWhichKeepsItsPlace) {
  ClearForcedDraws();
  SeedRandom(1);
  // Forced values are returned in the order given, here both inside the generator's range and at
  // its upper end.
  ForceDraws({7, 32767});
  EXPECT_EQ(ForcedDrawsLeft(), 2);
  EXPECT_EQ(DrawRandom(), 7);
  EXPECT_EQ(DrawRandom(), 32767);
  EXPECT_EQ(ForcedDrawsLeft(), 0);
  // This is the first value for seed 1, so the two forced draws did not advance the generator.
  EXPECT_EQ(DrawRandom(), 41);
  EXPECT_EQ(DrawRandom(), 18467);
}

}  // namespace
