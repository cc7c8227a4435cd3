// Components and an attribute that only mark or document things in the
// scenes: they carry no fields and do nothing at run time.
#pragma once

#include "platform/scene/Component.h"

// An authoring note shown by the editor; nothing reads it in the game.
struct HelpBoxAttribute {};

// Marks where things are spawned.
class Spawner : public platform::Component {};

// Marks objects whose position is matched at random by authored tools.
class RandomPositionmatcher : public platform::Component {};
