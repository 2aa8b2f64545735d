#include "platform/outside/StandIns.h"

#include "platform/outside/CrashReporter.h"
#include "platform/outside/MapLocationService.h"
#include "platform/outside/MapView.h"
#include "platform/outside/PushClient.h"
#include "platform/outside/RangingClient.h"
#include "platform/outside/ShareClient.h"

namespace outside {

void resetStandIns()
{
    PushClient::shared().reset();
    CrashReporter::shared().reset();
    ShareClient::shared().reset();
    RangingClient::shared().reset();
    MapLocationService::reset();
    MapView::reset();
}

} // namespace outside
