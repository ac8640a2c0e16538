#pragma once
// State of the platform that must outlive the game's global objects, whose
// destructors still call the platform after main returns. Made on first use
// and never destroyed (the process ends right after), so no destruction order
// between files can leave a destructor calling into freed state. Give each
// use a type of its own: two uses of one type share one object.

namespace platform {

template <typename State>
State& Lasting() {
  static State* const state = new State();
  return *state;
}

}  // namespace platform
