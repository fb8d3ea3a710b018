// The reward meter's dial: a half circle of four coloured zones labelled 2X to 5X and a needle on a pivot.
#pragma once

#include "engine/core/Engine.h"

namespace game {

/// Builds under METER (the meter's object) the dial "Dial", its bands "Band2X".."Band5X", their
/// labels "Zone2X".."Zone5X", the needle "needle" (with its NeedleSwing) and its hub. Each band
/// spans the needle angles its zone pays, so the needle lies over the zone the meter reads.
void BuildMeterDial(engine::Engine& engine, engine::GameObject& meter);

}  // namespace game
