/*
 * Supplies the constant table that TextsIn returns for Language::English, so callers read the
 * words through that reference and never copy or free them. The strings are of two kinds: finished
 * texts, and patterns whose {} marks are replaced later, in order, by Filled or a like routine.
 * LanguageOfCode also depends on this table, because it finds a language by comparing the given
 * code with each table's own code. The header includes nothing itself: TextTable must be declared
 * before it is read, which is why texts.h pulls it in below the struct. Code that needs the texts
 * should include texts.h.
 */
#pragma once
// The English texts, for players whose system asks for English or for a
// language the game does not have (texts.h holds the table).
namespace texts {

// The {} marks carry no name or number, so their order is part of the contract with the caller: in
// recordsIntoData the file comes first and the data folder second, in every language. Filled turns
// unknownOption with the value --foo into "unknown or incomplete option: --foo"; a {} with no
// value left stays visible, and surplus values are dropped. The code must stay in step with the
// "de|en" written out in usage and unknownLanguage, since nothing derives those lists from the
// tables. Bytes above ASCII are written as Windows-1252 escapes: \x85 is the ellipsis, \xB7 the
// middle dot.
inline constexpr TextTable kEnglish = {
    .code = "en",
    .pictureFolder = "en",

    .errorCaption = "Error",
    .windowCreationFailed = "Could not create the window",
    .displayObjectFailed = "Could not create the DirectDraw object",
    .displayCooperativeLevelFailed = "Could not set the cooperative level",
    .displayModeFailed = "Could not set the display mode 1024x768x16",
    .primarySurfaceFailed = "Could not create the primary surface",
    .backBufferFailed = "Could not create the back buffer",
    .inputObjectFailed = "Could not create the DirectInput8 object",
    .keyboardDeviceFailed = "Could not create the keyboard device",
    .mouseDeviceFailed = "Could not create the mouse device",
    .dataFormatFailed = "Could not set the data format",
    .inputCooperativeLevelFailed = "Could not set the cooperative level (DirectInput)",
    .tooManySounds = "Maximum number of sounds reached",
    .soundFileLoadFailed = "Could not load the file",
    .soundEffectMissing = "No such sound effect",
    .startUpNoDataFolder = "Could not find the data folder (GFX). Searched in:",
    .startUpDataFolderNotEntered = "Could not open the data folder",
    .startUpRecordingInsideData = "Could not create the recording in the data folder",
    .startUpRecordingNotStarted = "Could not create the recording",
    .startUpReplayNotStarted = "Could not read the recording",
    .startUpNoDisplay = "Could not start the display",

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

    .usage =
        "Usage: zozez [--window] [--data DIR] [--record FILE | --replay FILE | --timedemo FILE] "
        "[--language de|en] [--help] [--version]\n"
        "  --window          play in a resizable window instead of fullscreen\n"
        "                    (Alt+Enter or F11 switch at any time)\n"
        "  --data DIR        the folder holding GFX/, SFX/ and Crosshair2.cur\n"
        "  --record FILE     record the game played into FILE\n"
        "  --replay FILE     replay a recorded game\n"
        "  --timedemo FILE   replay a recorded game as fast as possible and print\n"
        "                    the frames per second\n"
        "  --language de|en  the game's language (else the system's)\n"
        "  --help            show this text\n"
        "  --version         show the version\n",
    .unknownOption = "unknown or incomplete option: {}",
    .optionNeedsFile = "incomplete option: {} needs a FILE",
    .replayOptionsExclude =
        "{} and {} exclude each other: give one of --record, --replay and --timedemo",
    .unknownLanguage = "--language {}: no such language; give de or en",
    .recordsIntoData = "will not record into {}: it is inside the data folder {}, which the game "
                       "only reads; name a place outside it",
    .recordingIncomplete = "the recording {} could not be completed: {}",
    .dataOptionWithoutGfx = "--data {}: no GFX/ folder in it; name the folder that holds GFX/",
    .noDataFolder = "no data folder with GFX/ found; searched {}; name one with --data DIR",
    .cannotEnterDataFolder = "cannot enter the data folder {}: {}",

    .pageLoading = "Loading the game \x85",
    .pageLoadFailed = "The game could not be loaded ({}).",
    .pageNoUnpacking = "this browser cannot unpack packed files",
    .pageMenuButton = "Menu",
    .pageMenuHint = "Back to the main menu (Esc)",
    .pageFullscreenButton = "Fullscreen",
    .pageSmoothButton = "Smooth",
    .pageSharpButton = "Sharp",
    .pageSmoothHint = "Scale smoothly",
    .pageSharpHint = "Scale sharply",
    .pageTurnHint = "Turn the device sideways for a larger picture.",
    .pageTouchHint = "A tap fires; a second finger reloads.",
    .pageLockedHint = "Esc gives the mouse back.",
    .pageClickHint = "A click on the picture takes the mouse.",
    .pageFrameStats = "Frame {} ms \xB7 {} frames/s",
    .pageDecimalSeparator = ".",
    .pageMessageOk = "OK",
    .pageEndedTitle = "Game ended",
    .pageEndedText = "The game has ended.",
    .pageEndedAfterError = "The game ended after an error (status {}).",
    .pagePlayAgain = "Play again",
    .pageRetryLoading = "Try again",
    .pageNoConnection = "no connection",
    .pageNewVersion = "Load the new version",
    .pageNewVersionTitle = "A new version is ready: reload the page",
};

}  // namespace texts
