#include "app/globals.h"

#include "app/screen.h"
#include "platform/lifetime.h"

// First, so that the platform shuts down after every object below is gone.
platform::PlatformLifetime platformLifetime;

DisplayDevice displayDevice;

Screen currentScreen = Menu;
