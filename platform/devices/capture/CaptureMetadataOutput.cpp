/*
 * Scans each frame as soon as it arrives and delivers the codes later, from the main run loop. A
 * session fills in inSession_ and session_ when it adds the output, and then passes every frame it
 * takes to process(). The posted block looks up the output, its session and its delegate afresh,
 * so codes found in a frame can still be dropped on the way.
 */
#include "platform/devices/capture/CaptureMetadataOutput.h"

#include "platform/devices/capture/CaptureSession.h"
#include "platform/devices/capture/CaptureSource.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/loop/ThreadCheck.h"

#include <algorithm>

namespace devices {

std::shared_ptr<CaptureMetadataOutput> CaptureMetadataOutput::create()
{
    return std::shared_ptr<CaptureMetadataOutput>(new CaptureMetadataOutput());
}

void CaptureMetadataOutput::setMetadataObjectsDelegate(std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate)
{
    delegate_ = std::move(delegate);
}

std::vector<std::string> CaptureMetadataOutput::availableMetadataObjectTypes() const
{
    return inSession_ ? CodeReader::knownTypes() : std::vector<std::string>{};
}

void CaptureMetadataOutput::setMetadataObjectTypes(const std::vector<std::string>& types)
{
    LUMO_ASSERT_MAIN_THREAD();
    const auto available = availableMetadataObjectTypes();
    // Clearing the types outside a session is no refusal and records nothing.
    if (available.empty() && !types.empty())
        CaptureSource::shared().record("metadataObjectTypesRefused");
    types_.clear();
    // A type given twice is kept once, at its first place.
    for (const auto& type : types)
        if (std::find(available.begin(), available.end(), type) != available.end()
            && std::find(types_.begin(), types_.end(), type) == types_.end())
            types_.push_back(type);
}

bool CaptureMetadataOutput::process(const LumaFrame& frame)
{
    auto objects = reader_.read(frame, types_, rectOfInterest_);
    if (objects.empty())
        return false;
    // The weak pointer keeps a queued block from prolonging the output's life; the codes move into
    // the block because the frame may be gone when it runs.
    foundation::RunLoop::main().post([weak = weak_from_this(), objects = std::move(objects)] {
        auto output = weak.lock();
        if (!output)
            return;
        const auto session = output->session_.lock();
        if (!session || !session->isRunning())
            return;
        if (auto delegate = output->delegate_.lock())
            delegate->captureOutputDidOutputMetadataObjects(*output, objects);
    });
    return true;
}

} // namespace devices
