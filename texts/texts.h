#pragma once
// Every text the player meets, one table per language: the message boxes,
// the command line, the page. The game, the art generator and the page's
// generated texts all read these tables, so a word is written once per
// language; the words drawn into the menu pictures have a table of their own
// (picture_words.h). Texts are Windows-1252 bytes, as the game's message
// boxes take them.
#include <initializer_list>
#include <string>
#include <string_view>

namespace texts {

// German is the game's own language and the default.
enum class Language { German, English };

struct TextTable {
  // The language's code ("de", "en"): the page's lang, --language's value.
  const char* code;
  // Where the language's worded pictures lie below GFX ("" for GFX itself).
  const char* pictureFolder;

  // Message boxes.
  const char* errorCaption;
  const char* windowCreationFailed;
  const char* displayObjectFailed;
  const char* displayCooperativeLevelFailed;
  const char* displayModeFailed;
  const char* primarySurfaceFailed;
  const char* backBufferFailed;
  const char* inputObjectFailed;
  const char* keyboardDeviceFailed;
  const char* mouseDeviceFailed;
  const char* dataFormatFailed;
  const char* inputCooperativeLevelFailed;
  const char* tooManySounds;
  const char* soundFileLoadFailed;
  const char* soundEffectMissing;
  // The failures that end the game before its window opens (the folders
  // searched or the file follow below the text).
  const char* startUpNoDataFolder;
  const char* startUpDataFolderNotEntered;
  const char* startUpRecordingInsideData;
  const char* startUpRecordingNotStarted;
  const char* startUpReplayNotStarted;
  const char* startUpNoDisplay;

  // The command line. {} stands for the option, file or folder named.
  const char* usage;
  const char* unknownOption;
  const char* optionNeedsFile;
  const char* replayOptionsExclude;
  const char* unknownLanguage;
  const char* recordsIntoData;
  const char* recordingIncomplete;
  const char* dataOptionWithoutGfx;
  const char* noDataFolder;
  const char* cannotEnterDataFolder;

  // The page (the art generator writes them for page.js: tools/art/page_texts.cpp).
  const char* pageLoading;
  const char* pageLoadFailed;
  const char* pageNoUnpacking;
  const char* pageMenuButton;
  const char* pageMenuHint;
  const char* pageFullscreenButton;
  const char* pageSmoothButton;
  const char* pageSharpButton;
  const char* pageSmoothHint;
  const char* pageSharpHint;
  const char* pageTurnHint;
  const char* pageTouchHint;
  const char* pageLockedHint;
  const char* pageClickHint;
  // {} the milliseconds a frame takes, {} the frames per second.
  const char* pageFrameStats;
  const char* pageDecimalSeparator;
  const char* pageMessageOk;
  const char* pageEndedTitle;
  const char* pageEndedText;
  const char* pageEndedAfterError;
  const char* pagePlayAgain;
  const char* pageRetryLoading;
  const char* pageNoConnection;
  const char* pageNewVersion;
  const char* pageNewVersionTitle;
  // The installed app's name and description (the page's manifests).
  const char* pageAppName;
  const char* pageAppDescription;
  // On the browser's console: {} why the page could not be kept offline.
  const char* pageNoOfflineCopy;

  // The lines on standard error and the reasons they give ({} as above). The
  // timedemo's result line, --version and the developer's frame figures are
  // read by scripts and stay as they are in every language (platform/).
  // Data files.
  const char* cannotLoad;  // {} the file, {} why
  const char* notARegularFile;
  const char* largerThanBytes;
  const char* notReadToItsEnd;
  const char* unknownFailure;
  const char* unsupportedBmpLayout;
  const char* pictureSideOutOfRange;
  const char* tooManyPixels;
  const char* headersPastTheEnd;
  const char* pixelsInsideTheHeaders;
  const char* pixelsPastTheEnd;
  const char* unsupportedColourMasks;
  const char* notABmpFile;
  const char* colourIndexOutsidePalette;
  const char* soundTooLong;
  const char* soundDecodesTooLarge;
  const char* unsupportedWavFormat;
  const char* notAWavFile;
  const char* soundTooLargeToConvert;
  const char* notACursorFile;
  // Reading a recording: {} the file, {} why; a line's number and reason.
  const char* cannotReadRecording;
  const char* notARecording;
  const char* atLine;
  const char* recordingCutOff;
  const char* notTheFirstLine;
  const char* recordingEmpty;
  const char* secondEnd;
  const char* lineAfterTheEnd;
  const char* seedFirst;
  const char* noEndLine;
  const char* secondSeed;
  const char* seedNotANumber;
  const char* endNotAFrameCount;  // {} the most frames
  const char* endBeforeFrame;
  const char* notAnInput;
  const char* whenOutOfRange;
  const char* outOfOrder;
  const char* valueOutOfRange;
  // Writing a recording.
  const char* cannotWriteRecording;  // {} the file, {} why
  const char* recordingIsAFolder;
  const char* notAFileOrDevice;
  const char* anotherGameRecords;  // {} " (its file)" or nothing
  const char* recordingNotOpen;
  const char* recordingAbandoned;
  const char* recordingAtItsLimit;  // {} the file, {} the frame, {} the limit
  const char* limitInBytes;
  const char* limitInFrames;
  const char* cannotWriteIt;
  const char* recordingStopped;  // {} the file, {} why
  // The display and the other devices.
  const char* noUsableDisplay;  // {} where it was sought, {} why
  const char* displayDoesNotAnswer;
  const char* displayNotSet;
  const char* displayLost;
  const char* startingVideo;
  const char* creatingWindow;
  const char* creatingRenderer;
  const char* startingControllers;
  const char* makingClassCursor;
  const char* windowKeepsNoIcon;
  const char* pointerStaysUnderWayland;
  const char* heldBackCopyFailed;
  const char* pageHoldsNoData;
};

}  // namespace texts

#include "texts/english.h"
#include "texts/german.h"

namespace texts {

constexpr const TextTable& TextsIn(Language language) {
  return language == Language::English ? kEnglish : kGerman;
}

inline constexpr Language kLanguages[] = {Language::German, Language::English};

// The language of a code ("de", "en"); false for any other.
constexpr bool LanguageOfCode(std::string_view code, Language& language) {
  for (const Language candidate : kLanguages) {
    if (code == TextsIn(candidate).code) {
      language = candidate;
      return true;
    }
  }
  return false;
}

// The pattern with each {} replaced by the next of the values, in order.
inline std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string filled;
  auto value = values.begin();
  for (size_t at = 0; at < pattern.size(); ++at) {
    if (pattern.substr(at, 2) == "{}" && value != values.end()) {
      filled += *value++;
      ++at;
    } else {
      filled += pattern[at];
    }
  }
  return filled;
}

}  // namespace texts
