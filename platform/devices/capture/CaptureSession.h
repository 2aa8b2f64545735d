#pragma once

// A capture session: a device input and outputs, a preset, start and stop. While it runs, it
// takes a frame of the CaptureSource every frame interval and hands it to its outputs; the last
// frame taken is what its preview shows. A session without an input runs but sees nothing.
// Main thread only.
#include "platform/devices/capture/CaptureDevice.h"
#include "platform/devices/capture/CaptureMetadataOutput.h"
#include "platform/devices/capture/CodeReader.h"

#include <memory>
#include <string>
#include <vector>

namespace foundation {
class Timer;
}

namespace devices {

class CaptureSession : public std::enable_shared_from_this<CaptureSession> {
public:
    static constexpr const char* kPresetHigh = "AVCaptureSessionPresetHigh";

    static std::shared_ptr<CaptureSession> create();
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    const std::string& sessionPreset() const { return preset_; }
    void setSessionPreset(std::string preset) { preset_ = std::move(preset); }

    // One input; no null one.
    bool canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const;
    void addInput(const std::shared_ptr<CaptureDeviceInput>& input);
    // Each output once, and only in one session.
    bool canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const;
    void addOutput(const std::shared_ptr<CaptureMetadataOutput>& output);
    const std::vector<std::shared_ptr<CaptureDeviceInput>>& inputs() const { return inputs_; }
    const std::vector<std::shared_ptr<CaptureMetadataOutput>>& outputs() const { return outputs_; }

    void startRunning();
    void stopRunning();
    bool isRunning() const { return running_; }

    // The last frame taken (null picture before the first).
    const graphics::Image& lastFrame() const { return lastFrame_; }

private:
    CaptureSession() = default;
    void takeFrame();

    std::string preset_ = kPresetHigh;
    std::vector<std::shared_ptr<CaptureDeviceInput>> inputs_;
    std::vector<std::shared_ptr<CaptureMetadataOutput>> outputs_;
    bool running_ = false;
    std::shared_ptr<foundation::Timer> timer_;
    graphics::Image lastFrame_;
};

} // namespace devices
