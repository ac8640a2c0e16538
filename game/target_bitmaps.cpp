#include "game/target_bitmaps.h"

#include <cstdint>

namespace {

struct KindBitmapFile {
  TargetKind kind;
  const char* fileName;
  int32_t width;
  int32_t height;
};

// In loading order; every kind's frames lie in one row.
constexpr KindBitmapFile kKindBitmapFiles[] = {
    {LRaven, "GFX\\LRaven.bmp", 264, 24},
    {RRaven, "GFX\\RRaven.bmp", 264, 24},
    {LSportboat, "GFX\\LSportboat.bmp", 364, 192},
    {RSportboat, "GFX\\RSportboat.bmp", 364, 192},
    {LSpeedboat, "GFX\\LSpeedboat.bmp", 298, 70},
    {RSpeedboat, "GFX\\RSpeedboat.bmp", 298, 70},
    {LCanoeblue, "GFX\\LCanoeblue.bmp", 372, 84},
    {RCanoeblue, "GFX\\RCanoeblue.bmp", 372, 84},
    {LCanoered, "GFX\\LCanoered.bmp", 372, 84},
    {RCanoered, "GFX\\RCanoered.bmp", 372, 84},
    {Fish, "GFX\\Fish.bmp", 1600, 120},
};

}  // namespace

void LoadTargetBitmaps(DisplayDevice& display, TargetField& field) {
  for (const KindBitmapFile& file : kKindBitmapFiles) {
    field.SetKindBitmap(file.kind,
                        display.LoadBitmapSurface(file.fileName, file.width, file.height));
  }
}
