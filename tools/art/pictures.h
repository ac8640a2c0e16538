// Every picture of the game, drawn from nothing but our own shapes.
#pragma once

#include "canvas.h"
#include "game/target_sizes.h"
#include "platform/scene.h"
#include "texts/picture_words.h"

namespace art {

inline constexpr int kScreenWidth = platform::kSceneWidth;
inline constexpr int kScreenHeight = platform::kSceneHeight;

// Screens (menus.cpp, scene.cpp); the menus in the words of one language.
Canvas MenuScreen(const texts::PictureWords& words);
Canvas OptionsScreen(const texts::PictureWords& words);
Canvas HighscoreScreen(const texts::PictureWords& words);
Canvas CreditsScreen(const texts::PictureWords& words);
Canvas PlayScene();

// Targets, all facing left; the right-movers are their mirror images.
Canvas RavenStrip();
Canvas Sportboat();
Canvas Speedboat();
enum class CanoeColour { Blue, Red };
Canvas CanoeStrip(CanoeColour colour);
Canvas FishStrip();

// The player's gun and gauges.
enum class GunLook { Loaded, Empty, Shooting, Loading };
Canvas Gun(GunLook look);
Canvas Marker();
Canvas AmmunitionStrip();

Canvas FontSheet();
Canvas Crosshair();

}  // namespace art
