// The parts the gun's four looks are built from, in the gun picture's coordinates.
#pragma once

#include "canvas.h"
#include "game/picture_files.h"

namespace art {

inline constexpr int kGunWidth = picture_files::kGunWidth;
inline constexpr int kGunHeight = picture_files::kGunHeight;
// The muzzle sits on the cursor's column, near the top of the picture.
inline constexpr double kMuzzleX = 182;
inline constexpr double kMuzzleY = 78;
inline constexpr double kLockedBackShift = 28;
inline constexpr Color kGunOutline{10, 10, 14};

// Slide and frame; a shift moves the slide's front back, baring the barrel.
void DrawPistol(Canvas& gun, double slideShift);
// A sleeve from the wrist out past the picture's edge.
void DrawArm(Canvas& gun, Point wrist, Point shoulder);
inline constexpr Point kRightWrist{238, 300};
inline constexpr Point kRightShoulder{470, 430};
inline constexpr Point kLeftWrist{126, 300};
inline constexpr Point kLeftShoulder{-20, 430};
// Both hands around the grip, thumbs forward along the frame.
void DrawGripHands(Canvas& gun);
// The left hand below the grip, pushing a magazine up.
void DrawMagazineHand(Canvas& gun, Point magazineTop);
void DrawMuzzleFlash(Canvas& gun);
void DrawEjectedCase(Canvas& gun);

}  // namespace art
