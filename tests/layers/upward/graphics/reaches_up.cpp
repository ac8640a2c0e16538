// Deliberately wrong: graphics/ lies below app/, so this must not compile
// (tests/layers/CMakeLists.txt expects the failure).
#include "app/globals.h"
