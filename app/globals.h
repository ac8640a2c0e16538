#pragma once
// The game's global objects, defined together in globals.cpp so that they are
// constructed in this order and destroyed in the reverse order: the display
// goes last, after every surface held elsewhere.
#include "game/player.h"
#include "game/target_field.h"
#include "graphics/display_device.h"
#include "graphics/sprite.h"
#include "graphics/text_sprite.h"
#include "input/input_devices.h"
#include "sound/sound_player.h"

extern DisplayDevice displayDevice;
extern SoundPlayer soundPlayer;
extern InputDevices inputDevices;
extern Player player;
extern TargetField targetField;
extern Sprite MenuBackground;
extern Sprite InGameBackground;
extern Sprite OptionsBackground;
extern Sprite HighscoreBackground;
extern Sprite CreditsBackground;
extern Sprite FontSprite;
extern TextSprite ScoreText;
