#pragma once

// The output of a capture session that reads codes from the frames: the accepted code types, an
// area of interest and a delegate that hears the codes read, on the main run loop.
//
// As on the phone, the types it can accept are known only once it is in a session: before that,
// setting accepted types keeps none (and records the refusal), and unknown types are dropped.
// Codes read from a frame reach the delegate only while the session still runs.
// The area of interest is in the frame's normalised landscape coordinates (CaptureSource); only
// codes wholly inside it are reported. Main thread only.
#include "platform/devices/capture/CodeReader.h"

#include <memory>
#include <string>
#include <vector>

namespace devices {

class CaptureMetadataOutput;
class CaptureSession;

class CaptureMetadataOutputObjectsDelegate {
public:
    virtual ~CaptureMetadataOutputObjectsDelegate() = default;
    virtual void captureOutputDidOutputMetadataObjects(
        CaptureMetadataOutput& /*output*/, const std::vector<MetadataObject>& /*objects*/)
    {
    }
};

class CaptureMetadataOutput : public std::enable_shared_from_this<CaptureMetadataOutput> {
public:
    static std::shared_ptr<CaptureMetadataOutput> create();

    // The delegate, held weakly; its calls come on the main run loop.
    void setMetadataObjectsDelegate(std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate);

    const kit::Rect& rectOfInterest() const { return rectOfInterest_; }
    void setRectOfInterest(const kit::Rect& rect) { rectOfInterest_ = rect; }

    // Empty until the output is in a session; then the types CodeReader knows.
    std::vector<std::string> availableMetadataObjectTypes() const;
    const std::vector<std::string>& metadataObjectTypes() const { return types_; }
    // Keeps the available ones, in the order given.
    void setMetadataObjectTypes(const std::vector<std::string>& types);

    bool isInSession() const { return inSession_; }

private:
    friend class CaptureSession;
    CaptureMetadataOutput() = default;
    // Reads the frame; posts the codes found to the delegate. True when it found any.
    bool process(const LumaFrame& frame);

    std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate_;
    kit::Rect rectOfInterest_ = CodeReader::kWholeFrame;
    std::vector<std::string> types_;
    bool inSession_ = false;
    // Codes read while the session ran are dropped when it stopped before they reach the delegate.
    std::weak_ptr<CaptureSession> session_;
    CodeReader reader_;
};

} // namespace devices
