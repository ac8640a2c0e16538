#include "app/globals.h"

#include "app/screen.h"
#include "platform/lifetime.h"

// First, so that the platform shuts down after every object below is gone.
platform::PlatformLifetime platformLifetime;

DisplayDevice displayDevice;
SoundPlayer soundPlayer;
InputDevices inputDevices;
Player player;
TargetField targetField;
Sprite MenuBackground;
Sprite InGameBackground;
Sprite OptionsBackground;
Sprite HighscoreBackground;
Sprite CreditsBackground;
Sprite FontSprite;
TextSprite ScoreText;

Screen currentScreen = Menu;
