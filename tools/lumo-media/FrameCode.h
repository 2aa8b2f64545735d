#pragma once

// How the made videos mark their frames, for the program that draws them and for the tests
// that read them back: frame k shows k as large digits on a background whose hue follows k,
// under a strip of eight cells along the top edge that hold k in binary (white for 1, black
// for 0, the most significant bit at the left). The cells are wide and flat so that a lossy
// encoder keeps them readable.
#include "platform/graphics/Image.h"

namespace testmedia {

inline constexpr int kCodeBits = 8;

struct CodeCell {
    double x, y, width, height;
};

// The cell of bit `bit` (0 = most significant) in a frame of the given pixel size.
inline CodeCell codeCell(int bit, int width, int height)
{
    const double cellWidth = static_cast<double>(width) / kCodeBits;
    return {cellWidth * bit, 0, cellWidth, height / 6.0};
}

// The frame number a decoded frame shows, or -1 when the strip cannot be read (a cell that
// is neither clearly light nor clearly dark).
inline int readFrameNumber(const graphics::Image& image)
{
    if (image.isNull()) return -1;
    int number = 0;
    for (int bit = 0; bit < kCodeBits; ++bit) {
        const CodeCell cell = codeCell(bit, image.pixelWidth(), image.pixelHeight());
        const graphics::Color c = image.pixelAt(static_cast<int>(cell.x + cell.width / 2),
            static_cast<int>(cell.y + cell.height / 2));
        const double light = (c.red + c.green + c.blue) / 3;
        if (light > 0.3 && light < 0.7) return -1;
        number = number * 2 + (light >= 0.7 ? 1 : 0);
    }
    return number;
}

} // namespace testmedia
