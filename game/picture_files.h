#pragma once
// The game's pictures in the data folder, named as the game loads them
// (backslash-separated, below the data folder), and the sizes the game asks
// for that no other header gives. The art generator compiles this header and
// writes each picture under the same name and at the same size.
// The window icon (GFX\Icon.bmp) is the platform's own: sdl_icon.cpp names it.
#include <cstdint>
#include <string>

namespace picture_files {

inline constexpr const char* kFolder = "GFX\\";

// Where a language keeps its own copy of a picture with words on it: below
// GFX in the language's folder ("GFX\\en\\BG_Menu.bmp"); the picture itself
// for the folder "" (German, the game's own language).
inline std::string InLanguageFolder(const char* fileName, const char* languageFolder) {
  const std::string name = fileName;
  if (*languageFolder == '\0') return name;
  const std::string folder = kFolder;
  return folder + languageFolder + "\\" + name.substr(folder.size());
}

inline constexpr const char* kFont = "GFX\\Font.bmp";
inline constexpr const char* kMenuBackground = "GFX\\BG_Menu.bmp";
inline constexpr const char* kOptionsBackground = "GFX\\BG_Options.bmp";
inline constexpr const char* kHighscoreBackground = "GFX\\BG_Highscore.bmp";
inline constexpr const char* kCreditsBackground = "GFX\\BG_Credits.bmp";
inline constexpr const char* kInGameBackground = "GFX\\BG_InGame.bmp";

inline constexpr const char* kLRaven = "GFX\\LRaven.bmp";
inline constexpr const char* kRRaven = "GFX\\RRaven.bmp";
inline constexpr const char* kLSportboat = "GFX\\LSportboat.bmp";
inline constexpr const char* kRSportboat = "GFX\\RSportboat.bmp";
inline constexpr const char* kLSpeedboat = "GFX\\LSpeedboat.bmp";
inline constexpr const char* kRSpeedboat = "GFX\\RSpeedboat.bmp";
inline constexpr const char* kLCanoeblue = "GFX\\LCanoeblue.bmp";
inline constexpr const char* kRCanoeblue = "GFX\\RCanoeblue.bmp";
inline constexpr const char* kLCanoered = "GFX\\LCanoered.bmp";
inline constexpr const char* kRCanoered = "GFX\\RCanoered.bmp";
inline constexpr const char* kFish = "GFX\\Fish.bmp";

// The gun's four looks, in the order of the player's GunLook.
inline constexpr const char* kGunLoaded = "GFX\\Gun_Loaded.bmp";
inline constexpr const char* kGunEmpty = "GFX\\Gun_Empty.bmp";
inline constexpr const char* kGunShooting = "GFX\\Gun_Shooting.bmp";
inline constexpr const char* kGunLoading = "GFX\\Gun_Loading.bmp";
inline constexpr int32_t kGunWidth = 475;
inline constexpr int32_t kGunHeight = 400;

// The switch marker of the options screen.
inline constexpr const char* kMarker = "GFX\\Marker.bmp";
inline constexpr int32_t kMarkerWidth = 97;
inline constexpr int32_t kMarkerHeight = 92;

// The magazine gauge: eight entries side by side, for 0 to 7 shots.
inline constexpr const char* kAmmunition = "GFX\\Ammunition.bmp";
inline constexpr int32_t kAmmoEntryWidth = 56;
inline constexpr int32_t kAmmoEntryHeight = 128;
inline constexpr int32_t kAmmoEntries = 8;

}  // namespace picture_files
