#include "platform/clock.h"

int64_t ReadClockTicks() { return CurrentHost().Now() / CLOCK_TICK; }

Duration TimeToNextTick() { return CLOCK_TICK - CurrentHost().Now() % CLOCK_TICK; }

void WaitTicks(int ticks) {
    CurrentHost().ShowScreen();
    CurrentHost().Sleep(TimeToNextTick() + (ticks - 1) * CLOCK_TICK);
}

void SpeakerBeep(int hertz, int ticks) {
    if (CurrentHost().StartTone(hertz, ticks * CLOCK_TICK))
        WaitTicks(ticks);
}
