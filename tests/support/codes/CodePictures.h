#pragma once

// Pictures of codes for tests: a QR code made with libqrencode, or an EAN-13 bar code drawn from
// its digits, black on a white picture of the given pixel size, centred at a point of it.
#include "platform/graphics/Image.h"

#include <string>

namespace testcodes {

struct Placement {
    int width = 640;
    int height = 480;
    // The code's centre, in pixels.
    double centreX = 320;
    double centreY = 240;
    // Pixels per module (QR) or per bar unit (EAN-13).
    int module = 4;
};

// Null when the text cannot be encoded.
graphics::Image qrPicture(const std::string& text, const Placement& placement = {});
// Twelve digits (the check digit is computed) or thirteen (kept as given); null otherwise.
graphics::Image ean13Picture(const std::string& digits, const Placement& placement = {});
// The EAN-13 check digit of twelve digits.
char ean13CheckDigit(const std::string& twelveDigits);

} // namespace testcodes
