/*
 * Judges each start call against the state so far, keeps the first effective one, and records them
 * all in order.
 */
#include "platform/outside/CrashReporter.h"

#include "platform/foundation/loop/ThreadCheck.h"

namespace outside {

CrashReporter& CrashReporter::shared()
{
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::start(std::string appId, CrashReporterConfig config)
{
    LUMO_ASSERT_MAIN_THREAD();
    CrashReporterStart call{std::move(appId), std::move(config), false};
    call.tookEffect = !started_ && !call.appId.empty();
    // Copied here because the record below takes the original by move.
    if (call.tookEffect)
        started_ = call;
    starts_.push_back(std::move(call));
}

void CrashReporter::reset()
{
    starts_.clear();
    started_.reset();
}

} // namespace outside
