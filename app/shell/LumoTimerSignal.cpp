/*
 * Builds the app's interval signals; timerSignalOneMinute() is the general form called with
 * kDefaultInterval, and both end in the same intervalSignal() call with kLeeway.
 */
#include "app/shell/LumoTimerSignal.h"

#include "platform/foundation/SignalInterval.h"

foundation::Signal<foundation::Date> LumoTimerSignal::timerSignalOneMinuteForInterval(double seconds)
{
    return foundation::intervalSignal(seconds, kLeeway);
}

foundation::Signal<foundation::Date> LumoTimerSignal::timerSignalOneMinute()
{
    return timerSignalOneMinuteForInterval(kDefaultInterval);
}
