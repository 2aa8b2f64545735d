#pragma once

// Reads QR codes and bar codes (EAN-13, EAN-8, Code 128) from camera frames with zbar, and keeps
// only the codes inside an area of interest. The frame is a grey picture, as the luminance plane
// of a camera frame is; the area is in the frame's normalised coordinates (x along its width, y
// along its height, 0 to 1), and a code counts as inside when every corner zbar locates lies in it.
//
// One reader keeps one zbar scanner; it is not safe to share between threads.
#include "platform/graphics/Image.h"
#include "platform/kit/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace devices {

// The names of the code types a metadata output accepts.
namespace MetadataObjectType {
inline constexpr const char* kQRCode = "org.iso.QRCode";
inline constexpr const char* kEAN13Code = "org.gs1.EAN-13";
inline constexpr const char* kEAN8Code = "org.gs1.EAN-8";
inline constexpr const char* kCode128Code = "org.iso.Code128";
} // namespace MetadataObjectType

// One decoded code: its type, its text and where it lies in the frame (normalised).
struct MetadataObject {
    std::string type;
    std::string stringValue;
    kit::Rect bounds;
};

// A frame as the camera gives it: its picture and the 8-bit luminance of every pixel, row by row.
struct LumaFrame {
    graphics::Image picture;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    static LumaFrame fromImage(const graphics::Image& picture);
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

class CodeReader {
public:
    // The whole frame.
    static constexpr kit::Rect kWholeFrame{0, 0, 1, 1};
    // The types this reader knows, in the order above.
    static const std::vector<std::string>& knownTypes();

    CodeReader();
    ~CodeReader();
    CodeReader(const CodeReader&) = delete;
    CodeReader& operator=(const CodeReader&) = delete;

    // The codes of the types found inside the area, in zbar's order. Unknown types are ignored;
    // no known type reads nothing.
    std::vector<MetadataObject> read(
        const LumaFrame& frame, const std::vector<std::string>& types, const kit::Rect& rectOfInterest = kWholeFrame);

private:
    struct Scanner;
    void configure(const std::vector<std::string>& types);

    std::unique_ptr<Scanner> scanner_;
    std::vector<std::string> configured_;
    bool configuredOnce_ = false;
};

} // namespace devices
