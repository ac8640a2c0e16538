#include "platform/sdl/start_up_failures.h"

#include "platform/internal/text_encoding.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {
namespace {

struct FailureText {
  StartUpFailure failure;
  const char* text;  // Windows-1252, as the game's other texts
};

// The game's texts for the failures, in its own words.
constexpr FailureText kFailureTexts[] = {
    {StartUpFailure::NoDataFolder, "Fehler beim Finden des Datenordners (GFX). Gesucht in:"},
    {StartUpFailure::DataFolderNotEntered,
     "Fehler beim \xD6"
     "ffnen des Datenordners"},
    {StartUpFailure::RecordingInsideData, "Fehler beim Anlegen der Aufnahme im Datenordner"},
    {StartUpFailure::RecordingNotStarted, "Fehler beim Anlegen der Aufnahme"},
    {StartUpFailure::ReplayNotStarted, "Fehler beim Lesen der Aufnahme"},
    {StartUpFailure::NoDisplay, "Fehler beim Starten der Anzeige"},
};

const char* TextOf(StartUpFailure failure) {
  for (const FailureText& entry : kFailureTexts) {
    if (entry.failure == failure) return entry.text;
  }
  return "";
}

}  // namespace

void ShowStartUpFailure(StartUpFailure failure, const std::string& subject) {
  const std::string text = Windows1252ToUtf8(TextOf(failure));
  ShowStartUpBox(subject.empty() ? text : text + "\n\n" + subject);
}

}  // namespace platform::sdl
