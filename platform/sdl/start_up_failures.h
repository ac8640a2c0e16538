#pragma once
// The failures that end the game before its window opens (main.cpp). Each is
// said in one line on stderr, as before, and shown in a message box as the
// game's own set-up failures are: captioned "Error", in the game's words.
#include <string>

namespace platform::sdl {

enum class StartUpFailure {
  NoDataFolder,
  DataFolderNotEntered,
  RecordingInsideData,
  RecordingNotStarted,
  ReplayNotStarted,
  NoDisplay,
};

// Shows the box for the failure, naming `subject` (UTF-8: the folders
// searched, a file) below the text, and returns when it is closed. Where no
// box can be shown (no display), the stderr line is all.
void ShowStartUpFailure(StartUpFailure failure, const std::string& subject = "");

}  // namespace platform::sdl
