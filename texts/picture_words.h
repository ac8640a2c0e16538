#pragma once
// The words the art generator draws into the menu, options, highscore and
// credits pictures, one table per language. Only tools/art reads them: the
// game shows them as pictures, so its binary carries none of them. Texts are
// Windows-1252 bytes, as the generator's glyphs take them.
#include "texts/texts.h"

namespace texts {

struct PictureWords {
  const char* startButton;
  const char* optionsButton;
  const char* highscoreButton;
  const char* creditsButton;
  const char* exitButton;
  const char* backButton;
  const char* optionsTitle;
  const char* highscoreTitle;
  const char* trophyPlate;
  const char* creditsTitle;
  const char* firstSwitchLabel;
  const char* soundSwitchLabel;
  const char* creditsIdea;
  const char* creditsCode;
  const char* creditsArt;
  const char* creditsSound;
  const char* creditsTests;
  const char* creditsTestersName;
};

inline constexpr PictureWords kGermanPictureWords = {
    .startButton = "Start",
    .optionsButton = "Optionen",
    .highscoreButton = "Highscore",
    .creditsButton = "Credits",
    .exitButton = "Beenden",
    .backButton = "Zur\xFC"
                  "ck",
    .optionsTitle = "Optionen",
    .highscoreTitle = "Highscore",
    .trophyPlate = "Nr. 1",
    .creditsTitle = "Credits",
    .firstSwitchLabel = "Zielhilfe",
    .soundSwitchLabel = "Soundeffekte",
    .creditsIdea = "Spielidee",
    .creditsCode = "Programm",
    .creditsArt = "Grafik",
    .creditsSound = "Klang",
    .creditsTests = "Tests",
    .creditsTestersName = "alle Raben",
};

inline constexpr PictureWords kEnglishPictureWords = {
    .startButton = "Start",
    .optionsButton = "Options",
    .highscoreButton = "High Score",
    .creditsButton = "Credits",
    .exitButton = "Quit",
    .backButton = "Back",
    .optionsTitle = "Options",
    .highscoreTitle = "High Score",
    .trophyPlate = "No. 1",
    .creditsTitle = "Credits",
    .firstSwitchLabel = "Aim assist",
    .soundSwitchLabel = "Sound effects",
    .creditsIdea = "Game idea",
    .creditsCode = "Code",
    .creditsArt = "Graphics",
    .creditsSound = "Sound",
    .creditsTests = "Testing",
    .creditsTestersName = "all the ravens",
};

constexpr const PictureWords& PictureWordsIn(Language language) {
  return language == Language::English ? kEnglishPictureWords : kGermanPictureWords;
}

}  // namespace texts
