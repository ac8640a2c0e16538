// Frame digests for tests: with ZOZEZ_FRAME_DIGESTS=FILE, one line per
// presented frame goes to FILE, a digest of the scene's pixels (64-bit
// FNV-1a over the 16-bit pixels, in hex). The scene does not depend on the
// window's size, so two runs of one recording, windowed or fullscreen, give
// the same lines; the first line that differs is the first frame that did.
// Nothing is read or kept without the variable. A relative FILE is taken from
// the folder the game was started in, as a recording's FILE is.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/common/frame_duties.h"
#include "platform/internal/backend.h"
#include "platform/internal/lasting.h"
#include "platform/surface.h"

namespace platform {
namespace {

struct FrameDigests {
  std::FILE* out = nullptr;
  std::vector<uint16_t> pixels;

  FrameDigests() {
    const char* path = std::getenv("ZOZEZ_FRAME_DIGESTS");
    if (path == nullptr) return;
    out = std::fopen(path, "w");
    if (out == nullptr) std::perror("zozez: ZOZEZ_FRAME_DIGESTS");
  }
};

FrameDigests& State() { return Lasting<FrameDigests>(); }

uint64_t Digest(const std::vector<uint16_t>& pixels) {
  uint64_t digest = 0xcbf29ce484222325ull;
  for (uint16_t pixel : pixels) digest = (digest ^ pixel) * 0x100000001b3ull;
  return digest;
}

}  // namespace

void OpenFrameDigests() { State(); }

void NoteFrameDigest(Surface& frame) {
  FrameDigests& digests = State();
  if (digests.out == nullptr) return;
  digests.pixels.resize(size_t(frame.Width()) * size_t(frame.Height()));
  frame.ReadPixels(digests.pixels.data());
  std::fprintf(digests.out, "%016llx\n", static_cast<unsigned long long>(Digest(digests.pixels)));
  // Each line whole at once: a test reads the file while the game runs.
  std::fflush(digests.out);
}

}  // namespace platform
