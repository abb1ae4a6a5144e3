// The PC's clock, which ticks 18.2 times a second, and its speaker.
#pragma once

#include <cstdint>

#include "platform/host.h"

constexpr Duration CLOCK_TICK{54925};

int64_t ReadClockTicks();
Duration TimeToNextTick();
// Returns when the count has changed that often, so the first tick is a short one.
void WaitTicks(int ticks);

// Takes its time only where it can be heard.
void SpeakerBeep(int hertz, int ticks);
