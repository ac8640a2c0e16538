#pragma once
// A played game recorded and replayed: the calendar time the game seeds its
// random generator with (CalendarSeconds, ticks.h) and, by frame, every
// input the window gave (keys, mouse buttons and wheel, focus, the cursor as
// the game read it). The game counts time in frames, so feeding the same
// input before the same frames plays the same game. Only the entry (and
// tests) start one; the common platform code calls its hooks
// (platform/common/replay_hooks.h).
#include <cstdint>
#include <string>

namespace platform::replay {

// Records into path from now on; false, with a reason in error, when the file
// cannot be written. Until Finish, the recording grows in a temporary file
// beside path; path then holds the whole recording, and never a part of one.
// A write that fails is said on stderr when it happens; the game goes on
// unrecorded and Finish says it failed. A recording that reaches its limits
// (platform/common/recording_file.h) ends there, complete.
bool StartRecording(const std::string& path, std::string& error);
// Replays path from now on: the window's own input is ignored, the recorded
// input is fed before the frames it came before, and after the recorded last
// frame the window is asked to close. False, with a reason, when the file
// cannot be read (not a regular file, too large) or is not a whole recording.
bool StartReplay(const std::string& path, std::string& error);
// With a replay: time passes only while the game waits, 1 ms a wait, so the
// game runs as fast as the machine allows.
void UseFastClock();
// Ends recording or replay; a recording gets its last frame written and moves
// into its place. False, with the reason, when the recording could not be
// completed (a full disk).
bool Finish(std::string& error);
// Gives the recording up where the game cannot go on or could not start:
// its unfinished file is removed, and stderr says that nothing was written
// (nothing happens without a recording). Async-signal-safe, so it serves
// the ways out of the process that skip every destructor (_exit, signals),
// and it runs at exit by itself.
void Abandon();

bool Recording();
bool Replaying();
// Frames shown since recording or replay started.
int FramesShown();
// The frames of the recording being replayed; -1 without a replay.
int64_t RecordedFrames();

}  // namespace platform::replay
