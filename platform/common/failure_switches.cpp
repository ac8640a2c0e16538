// The one way a platform step asks whether it is to fail: the answers the
// headless backend installed, or else never.
#include "platform/internal/failure_switches.h"

namespace platform {
namespace {

FailureAnswers installed = nullptr;

}  // namespace

bool Refuses(FailureSwitch step, const char* subject) {
  return installed != nullptr && installed(step, subject);
}

void InstallFailureAnswers(FailureAnswers answers) { installed = answers; }

}  // namespace platform
