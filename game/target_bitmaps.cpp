#include "game/target_bitmaps.h"

#include <cstdint>

#include "game/target_sizes.h"

namespace {

struct KindBitmapFile {
  TargetKind kind;
  const char* fileName;
  TargetSize size;
};

// In loading order; every kind's frames lie in one row.
constexpr KindBitmapFile kKindBitmapFiles[] = {
    {LRaven, "GFX\\LRaven.bmp", kRavenSize},
    {RRaven, "GFX\\RRaven.bmp", kRavenSize},
    {LSportboat, "GFX\\LSportboat.bmp", kSportboatSize},
    {RSportboat, "GFX\\RSportboat.bmp", kSportboatSize},
    {LSpeedboat, "GFX\\LSpeedboat.bmp", kSpeedboatSize},
    {RSpeedboat, "GFX\\RSpeedboat.bmp", kSpeedboatSize},
    {LCanoeblue, "GFX\\LCanoeblue.bmp", kCanoeSize},
    {RCanoeblue, "GFX\\RCanoeblue.bmp", kCanoeSize},
    {LCanoered, "GFX\\LCanoered.bmp", kCanoeSize},
    {RCanoered, "GFX\\RCanoered.bmp", kCanoeSize},
    {Fish, "GFX\\Fish.bmp", kFishSize},
};

}  // namespace

void LoadTargetBitmaps(DisplayDevice& display, TargetField& field) {
  for (const KindBitmapFile& file : kKindBitmapFiles) {
    field.SetKindBitmap(
        file.kind, display.LoadBitmapSurface(file.fileName, file.size.width, file.size.height));
  }
}
