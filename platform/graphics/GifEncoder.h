#pragma once

// Writes frames as an animated GIF (for our own pictures and for tests): every frame on a screen
// the size of the first (a frame of another size is cut or padded with transparency at its top
// left), each with a palette of at most 256 entries of its own, LZW-compressed, its duration in
// hundredths of a second, and a NETSCAPE loop extension. A fully transparent pixel takes the
// transparent index; other alpha is dropped. Frames with up to 255 colours keep them exactly;
// more are reduced by merging the closest shades. Each frame replaces the one before (disposal
// to background), so what Image::decodeFrames reads back is what was written.
#include "platform/graphics/Image.h"

#include <vector>

namespace graphics {

// Empty when there is no frame or the first is null; loopCount 0 repeats for ever.
Bytes encodeGif(const std::vector<Image::Frame>& frames, int loopCount = 0);

} // namespace graphics
