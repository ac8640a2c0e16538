/*
 * Turns a start-up failure into its text in the game's current language and shows it in a box,
 * with the subject, if any, below.
 */
#include "platform/sdl/start_up_failures.h"

#include "platform/internal/text_encoding.h"
#include "platform/language.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {
namespace {

// Holds which member of the text table to read, not the text itself, so the constant table serves
// whichever language GameTexts() gives at the call.
struct FailureText {
  StartUpFailure failure;
  const char* texts::TextTable::*text;  // Windows-1252, as the game's other texts
};

// The game's texts for the failures, in its own words (texts/).
constexpr FailureText kFailureTexts[] = {
    {StartUpFailure::NoDataFolder, &texts::TextTable::startUpNoDataFolder},
    {StartUpFailure::DataFolderNotEntered, &texts::TextTable::startUpDataFolderNotEntered},
    {StartUpFailure::RecordingInsideData, &texts::TextTable::startUpRecordingInsideData},
    {StartUpFailure::RecordingNotStarted, &texts::TextTable::startUpRecordingNotStarted},
    {StartUpFailure::ReplayNotStarted, &texts::TextTable::startUpReplayNotStarted},
    {StartUpFailure::NoDisplay, &texts::TextTable::startUpNoDisplay},
};

const char* TextOf(StartUpFailure failure) {
  for (const FailureText& entry : kFailureTexts) {
    if (entry.failure == failure) return GameTexts().*entry.text;
  }
  // A failure without a row above gets an empty text, not a null pointer.
  return "";
}

}  // namespace

void ShowStartUpFailure(StartUpFailure failure, const std::string& subject) {
  const std::string text = Windows1252ToUtf8(TextOf(failure));
  // The subject is joined on after the conversion: it is UTF-8 already, and converting it again
  // would garble its non-ASCII letters.
  ShowStartUpBox(subject.empty() ? text : text + "\n\n" + subject);
}

}  // namespace platform::sdl
