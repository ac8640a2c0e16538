#pragma once
// The hooks of recording and replay (platform/replay.h), called by the common
// part of the platform as input passes, the cursor is read and frames are
// shown.
#include <cstdint>
#include <optional>

#include "platform/cursor.h"
#include "platform/replay.h"

namespace platform::replay {

// Every frame shown (OnFrameShown):
void CountFrameShown();
// Before PeekMessage looks at the queue: feeds the input that is due; true
// once the replay has passed its last frame (the window is to close).
bool FeedDueInput();
// The input that passes the input feed (input_feed.h) on its way to the
// devices: recorded while a recording runs.
void RecordKey(uint8_t code, bool down);
void RecordFocus(bool focused);
void RecordMouseEvent(uint32_t offset, uint32_t data);
// The cursor position the game reads: recorded, or replaced by the recorded one.
void PassCursor(Point& position);
// The calendar time that CalendarSeconds answers while a recording or a
// replay runs: the recorded one; nothing otherwise.
std::optional<uint32_t> RecordedCalendarSeconds();

}  // namespace platform::replay
