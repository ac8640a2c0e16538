/*
 * Loads the picture of each kind in a table through the display and moves the resulting surface
 * into the field, which owns it from then on. The display must have been initialised first, since
 * without its DirectDraw object every load gives null.
 */
#include "game/target_bitmaps.h"

#include <cstdint>

#include "game/picture_files.h"
#include "game/target_sizes.h"

namespace {

struct KindBitmapFile {
  TargetKind kind;
  const char* fileName;
  // Only width and height are used here. The field plans its source rectangle from the same
  // constants, so both must keep agreeing.
  TargetSize size;
};

// In loading order; every kind's frames lie in one row.
constexpr KindBitmapFile kKindBitmapFiles[] = {
    {LRaven, picture_files::kLRaven, kRavenSize},
    {RRaven, picture_files::kRRaven, kRavenSize},
    {LSportboat, picture_files::kLSportboat, kSportboatSize},
    {RSportboat, picture_files::kRSportboat, kSportboatSize},
    {LSpeedboat, picture_files::kLSpeedboat, kSpeedboatSize},
    {RSpeedboat, picture_files::kRSpeedboat, kSpeedboatSize},
    {LCanoeblue, picture_files::kLCanoeblue, kCanoeSize},
    {RCanoeblue, picture_files::kRCanoeblue, kCanoeSize},
    {LCanoered, picture_files::kLCanoered, kCanoeSize},
    {RCanoered, picture_files::kRCanoered, kCanoeSize},
    {Fish, picture_files::kFish, kFishSize},
};

}  // namespace

void LoadTargetBitmaps(DisplayDevice& display, TargetField& field) {
  for (const KindBitmapFile& file : kKindBitmapFiles) {
    field.SetKindBitmap(
        file.kind, display.LoadBitmapSurface(file.fileName, file.size.width, file.size.height));
  }
}
