/*
 * Lists the generated files as pairs of a relative path and a function that yields the bytes, then
 * encodes and writes them one after another. PictureFiles names the drawings, DataFiles wraps them
 * in BMP encoding and adds the cursor and the sounds, and WriteFiles does the writing for the data
 * folder and the icon folder alike. Building a list draws nothing: the work happens when an
 * entry's function is called, so whatever such a function captures must still be alive then.
 */
#include "data_folder.h"

#include <algorithm>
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

// The drawing function is captured by value, so the result can be stored and called long after
// this returns; each call draws afresh and then flips the whole canvas.
std::function<Canvas()> Mirrored(std::function<Canvas()> draw) {
  return [draw] { return draw().MirroredHorizontally(); };
}

std::function<Canvas()> GunIn(GunLook look) {
  return [look] { return Gun(look); };
}

std::function<Canvas()> CanoeIn(CanoeColour colour) {
  return [colour] { return CanoeStrip(colour); };
}

// "BG_Menu" of the game's "GFX\BG_Menu.bmp", "en/BG_Menu" of "GFX\en\BG_Menu.bmp".
std::string Stem(std::string_view gameName) {
  constexpr std::string_view kExtension = ".bmp";
  // Both cuts go by length alone and compare nothing, so the name must really start with kFolder
  // and end in a four-character extension; a shorter name would be undefined behaviour.
  gameName.remove_prefix(std::string_view(picture_files::kFolder).size());
  gameName.remove_suffix(kExtension.size());
  std::string stem(gameName);
  std::replace(stem.begin(), stem.end(), '\\', '/');
  return stem;
}

using WordedScreen = Canvas (*)(const texts::PictureWords&);

// The four menu screens in one language's words, named in that language's folder.
std::vector<PictureFile> MenuScreensIn(texts::Language language) {
  // The closures below hold a reference to these words, not a copy, so PictureWordsIn has to
  // return an object that outlives the returned list.
  const texts::PictureWords& words = texts::PictureWordsIn(language);
  const char* folder = texts::TextsIn(language).pictureFolder;
  const std::pair<const char*, WordedScreen> screens[] = {
      {picture_files::kMenuBackground, MenuScreen},
      {picture_files::kOptionsBackground, OptionsScreen},
      {picture_files::kHighscoreBackground, HighscoreScreen},
      {picture_files::kCreditsBackground, CreditsScreen},
  };
  std::vector<PictureFile> pictures;
  for (const auto& screen : screens) {
    // Copied out of the local table, which is gone by the time the closure runs.
    const WordedScreen draw = screen.second;
    pictures.push_back({Stem(picture_files::InLanguageFolder(screen.first, folder)),
                        [draw, &words] { return draw(words); }});
  }
  return pictures;
}

std::function<Bytes()> Sound(std::vector<double> (*synthesise)()) {
  return [synthesise] { return EncodeWav(synthesise()); };
}

}  // namespace

// The German menus stand where the game's own paths name them; every other
// language's beside them, in its folder below GFX.
std::vector<PictureFile> PictureFiles() {
  std::vector<PictureFile> pictures = MenuScreensIn(texts::Language::German);
  pictures.insert(pictures.end(), {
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
  });
  // German is already at the head of the list; without the skip its four screens would be listed
  // twice.
  for (const texts::Language language : texts::kLanguages) {
    if (language == texts::Language::German) continue;
    const std::vector<PictureFile> menus = MenuScreensIn(language);
    pictures.insert(pictures.end(), menus.begin(), menus.end());
  }
  return pictures;
}

std::vector<std::pair<std::string, std::function<Bytes()>>> DataFiles() {
  std::vector<std::pair<std::string, std::function<Bytes()>>> files;
  for (const PictureFile& picture : PictureFiles()) {
    // The list being walked is a temporary that dies with this loop, so the closure takes its own
    // copy of the function. A name such as "en/BG_Menu" becomes the path "GFX/en/BG_Menu.bmp".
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
    // The earlier result stands last on purpose: && stops at the first false, so with it in front
    // one failure would keep the later files from being written. An empty result counts as a
    // failure and leaves its file untouched.
    written = !bytes.empty() && WriteFile(folder / name, bytes) && written;
  }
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
