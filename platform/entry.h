#pragma once
// The game's entry, which the game defines and the platform's main calls once
// the working directory is the data folder. Its result is the exit status.
#include "platform/window.h"

int WinMain(platform::InstanceHandle instance, platform::InstanceHandle previousInstance,
            char* commandLine, int showCommand);
