#include "data_folder.h"

#include "bmp_file.h"
#include "cur_file.h"
#include "icon.h"
#include "pictures.h"
#include "sounds.h"
#include "wav_file.h"

namespace art {
namespace {

std::function<Canvas()> Mirrored(std::function<Canvas()> draw) {
  return [draw] { return draw().MirroredHorizontally(); };
}

std::function<Canvas()> GunIn(GunLook look) {
  return [look] { return Gun(look); };
}

std::function<Canvas()> CanoeIn(CanoeColour colour) {
  return [colour] { return CanoeStrip(colour); };
}

std::function<Bytes()> Sound(std::vector<double> (*synthesise)()) {
  return [synthesise] { return EncodeWav(synthesise()); };
}

}  // namespace

std::vector<PictureFile> PictureFiles() {
  return {
      {"BG_Menu", MenuScreen},
      {"BG_Options", OptionsScreen},
      {"BG_Highscore", HighscoreScreen},
      {"BG_Credits", CreditsScreen},
      {"BG_InGame", PlayScene},
      {"LRaven", RavenStrip},
      {"RRaven", Mirrored(RavenStrip)},
      {"LSportboat", Sportboat},
      {"RSportboat", Mirrored(Sportboat)},
      {"LSpeedboat", Speedboat},
      {"RSpeedboat", Mirrored(Speedboat)},
      {"LCanoeblue", CanoeIn(CanoeColour::Blue)},
      {"RCanoeblue", Mirrored(CanoeIn(CanoeColour::Blue))},
      {"LCanoered", CanoeIn(CanoeColour::Red)},
      {"RCanoered", Mirrored(CanoeIn(CanoeColour::Red))},
      {"Fish", FishStrip},
      {"Gun_Loaded", GunIn(GunLook::Loaded)},
      {"Gun_Empty", GunIn(GunLook::Empty)},
      {"Gun_Shooting", GunIn(GunLook::Shooting)},
      {"Gun_Loading", GunIn(GunLook::Loading)},
      {"Marker", Marker},
      {"Ammunition", AmmunitionStrip},
      {"Font", FontSheet},
      {"Icon", WindowIcon},
  };
}

std::vector<std::pair<std::string, std::function<Bytes()>>> DataFiles() {
  std::vector<std::pair<std::string, std::function<Bytes()>>> files;
  for (const PictureFile& picture : PictureFiles()) {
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
  for (const auto& [name, encode] : files) written = WriteFile(folder / name, encode()) && written;
  return written;
}

}  // namespace

bool WriteDataFolder(const std::filesystem::path& folder) {
  return WriteFiles(folder, DataFiles());
}

bool WriteIconFolder(const std::filesystem::path& folder) {
  return WriteFiles(folder, IconFiles());
}

}  // namespace art
