// Where the bands of the play scene lie, in screen rows.
#pragma once

namespace art {

// Boats on the highest waterline (370) reach up to row 255, so the lake starts above them.
inline constexpr int kWaterTop = 292;
// The gun stands on the near bank from here down; the game fires only above it.
inline constexpr int kBankTop = 580;

}  // namespace art
