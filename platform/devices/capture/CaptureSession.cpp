/*
 * Drives capture with a repeating timer: each tick takes one frame from the shared CaptureSource,
 * keeps its picture for the preview and passes the frame to the outputs in the order they were
 * added. Inputs and outputs may be added before or after startRunning(), as each tick looks at
 * them anew.
 */
#include "platform/devices/capture/CaptureSession.h"

#include "platform/devices/capture/CaptureSource.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/loop/Timer.h"

#include <algorithm>

namespace devices {

std::shared_ptr<CaptureSession> CaptureSession::create()
{
    return std::shared_ptr<CaptureSession>(new CaptureSession());
}

CaptureSession::~CaptureSession()
{
    if (timer_)
        timer_->invalidate();
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const
{
    return input && inputs_.empty();
}

void CaptureSession::addInput(const std::shared_ptr<CaptureDeviceInput>& input)
{
    LUMO_ASSERT_MAIN_THREAD();
    CaptureSource::shared().record("addInput");
    if (canAddInput(input))
        inputs_.push_back(input);
}

bool CaptureSession::canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const
{
    // The flag belongs to the output, so one held by another session is turned away too.
    return output && !output->inSession_;
}

void CaptureSession::addOutput(const std::shared_ptr<CaptureMetadataOutput>& output)
{
    LUMO_ASSERT_MAIN_THREAD();
    CaptureSource::shared().record("addOutput");
    if (!canAddOutput(output))
        return;
    output->inSession_ = true;
    // Weak, because outputs_ already owns the output and a strong pointer back would form a cycle.
    output->session_ = weak_from_this();
    outputs_.push_back(output);
}

void CaptureSession::startRunning()
{
    LUMO_ASSERT_MAIN_THREAD();
    CaptureSource::shared().record("startRunning");
    // A second start keeps the present timer; another one would take frames twice as fast.
    if (running_)
        return;
    running_ = true;
    timer_ = foundation::Timer::scheduled(CaptureSource::kFrameInterval, true,
        [weak = weak_from_this()](foundation::Timer&) {
            if (auto session = weak.lock())
                session->takeFrame();
        });
}

void CaptureSession::stopRunning()
{
    LUMO_ASSERT_MAIN_THREAD();
    CaptureSource::shared().record("stopRunning");
    // Codes already queued by process() test this flag when they run, so a stop drops them unless
    // the session has started again by then. lastFrame_ stays, and the preview can still show it.
    running_ = false;
    if (timer_)
        timer_->invalidate();
    timer_.reset();
}

void CaptureSession::takeFrame()
{
    // Without an input nothing is taken from the source, so handed-in pictures stay queued.
    if (!running_ || inputs_.empty())
        return;
    auto frame = CaptureSource::shared().nextFrame();
    if (!frame)
        return;
    lastFrame_ = frame->picture;
    // The outputs may stop the session when they hear of a code, but only later, on the loop.
    const auto outputs = outputs_;
    for (const auto& output : outputs)
        output->process(*frame);
}

} // namespace devices
