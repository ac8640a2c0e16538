/*
 * Lists generated files as relative names with functions that produce their bytes, and writes such
 * lists into a folder. Building a list draws nothing; the work happens when WriteFiles calls an
 * entry's function, one file at a time. PictureFiles gives the drawings, DataFiles wraps them in
 * EncodeBmp and adds the cursor and sounds, and WriteDataFolder hands the result to WriteFiles.
 * WriteIconFolder takes the same path with IconFiles.
 */
#include "data_folder.h"

#include <string>
#include <string_view>

#include "bmp_file.h"
#include "cur_file.h"
#include "game/picture_files.h"
#include "icon.h"
#include "pictures.h"
#include "sounds.h"
#include "wav_file.h"

namespace art {
namespace {

std::function<Canvas()> Mirrored(std::function<Canvas()> draw) {
  // Flips a whole strip, so its frames also change order: the canoe's reaching frame ends up on
  // the right.
  return [draw] { return draw().MirroredHorizontally(); };
}

std::function<Canvas()> GunIn(GunLook look) {
  return [look] { return Gun(look); };
}

std::function<Canvas()> CanoeIn(CanoeColour colour) {
  return [colour] { return CanoeStrip(colour); };
}

// "BG_Menu" of the game's "GFX\BG_Menu.bmp".
std::string Stem(std::string_view gameName) {
  constexpr std::string_view kFolder = "GFX\\";
  constexpr std::string_view kExtension = ".bmp";
  // Cuts by length without comparing, so the name must have both parts; one shorter than 8
  // characters is undefined behaviour.
  gameName.remove_prefix(kFolder.size());
  gameName.remove_suffix(kExtension.size());
  return std::string(gameName);
}

std::function<Bytes()> Sound(std::vector<double> (*synthesise)()) {
  return [synthesise] { return EncodeWav(synthesise()); };
}

}  // namespace

// Except for Icon, the stems come from the game's own constants, so the file names follow them;
// left and right pictures share one drawing, flipped.
std::vector<PictureFile> PictureFiles() {
  return {
      {Stem(picture_files::kMenuBackground), MenuScreen},
      {Stem(picture_files::kOptionsBackground), OptionsScreen},
      {Stem(picture_files::kHighscoreBackground), HighscoreScreen},
      {Stem(picture_files::kCreditsBackground), CreditsScreen},
      {Stem(picture_files::kInGameBackground), PlayScene},
      {Stem(picture_files::kLRaven), RavenStrip},
      {Stem(picture_files::kRRaven), Mirrored(RavenStrip)},
      {Stem(picture_files::kLSportboat), Sportboat},
      {Stem(picture_files::kRSportboat), Mirrored(Sportboat)},
      {Stem(picture_files::kLSpeedboat), Speedboat},
      {Stem(picture_files::kRSpeedboat), Mirrored(Speedboat)},
      {Stem(picture_files::kLCanoeblue), CanoeIn(CanoeColour::Blue)},
      {Stem(picture_files::kRCanoeblue), Mirrored(CanoeIn(CanoeColour::Blue))},
      {Stem(picture_files::kLCanoered), CanoeIn(CanoeColour::Red)},
      {Stem(picture_files::kRCanoered), Mirrored(CanoeIn(CanoeColour::Red))},
      {Stem(picture_files::kFish), FishStrip},
      {Stem(picture_files::kGunLoaded), GunIn(GunLook::Loaded)},
      {Stem(picture_files::kGunEmpty), GunIn(GunLook::Empty)},
      {Stem(picture_files::kGunShooting), GunIn(GunLook::Shooting)},
      {Stem(picture_files::kGunLoading), GunIn(GunLook::Loading)},
      {Stem(picture_files::kMarker), Marker},
      {Stem(picture_files::kAmmunition), AmmunitionStrip},
      {Stem(picture_files::kFont), FontSheet},
      {"Icon", WindowIcon},
  };
}

std::vector<std::pair<std::string, std::function<Bytes()>>> DataFiles() {
  std::vector<std::pair<std::string, std::function<Bytes()>>> files;
  for (const PictureFile& picture : PictureFiles()) {
    // The lambda runs after this loop's list is gone, so it needs its own copy of the function.
    auto draw = picture.draw;
    files.emplace_back("GFX/" + picture.name + ".bmp", [draw] { return EncodeBmp(draw()); });
  }
  files.emplace_back("Crosshair2.cur",
                     [] { return EncodeCursor(Crosshair(), kCursorHotSpot, kCursorHotSpot); });
  files.emplace_back("SFX/Shot.wav", Sound(ShotSound));
  files.emplace_back("SFX/Empty.wav", Sound(EmptySound));
  files.emplace_back("SFX/Load1.wav", Sound(ReloadSound));
  return files;
}

namespace {

bool WriteFiles(const std::filesystem::path& folder,
                const std::vector<std::pair<std::string, std::function<Bytes()>>>& files) {
  bool written = true;
  for (const auto& [name, encode] : files) {
    const Bytes bytes = encode();  // empty when the encoder refused (it said why)
    // WriteFile stands before written, so one failed file does not stop the others; the result is
    // still false.
    written = !bytes.empty() && WriteFile(folder / name, bytes) && written;
  }
  return written;
}

}  // namespace

bool WriteDataFolder(const std::filesystem::path& folder) {
  // The names carry GFX/ and SFX/, and WriteFile creates those folders when they are missing.
  return WriteFiles(folder, DataFiles());
}

bool WriteIconFolder(const std::filesystem::path& folder) {
  return WriteFiles(folder, IconFiles());
}

}  // namespace art
