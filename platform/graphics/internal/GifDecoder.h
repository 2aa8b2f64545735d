#pragma once

// Reads every frame of a GIF, composed on its logical screen as a viewer shows it: frame offsets
// and sizes, transparency, the three disposal methods and interlacing. Frames come out the size
// of the logical screen, unpremultiplied RGBA.
//
// Bounded against hostile files: the caller checks the logical screen against the picture limits
// first; reading stops before the frame that would pass kMaxGifFrames frames, or
// kMaxGifComposedPixels pixels in the frames made or in the colour indices decoded (a frame's own
// rectangle may be far larger than the screen), and keeps the frames it has. A file cut short keeps the frames
// read before the cut (a frame cut in its pixel data shows what arrived).
#include "platform/foundation/Limits.h"
#include "platform/graphics/Image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace graphics::gif {

// Far more than any honest animation (a minute at 15 frames a second is 900).
inline constexpr std::size_t kMaxGifFrames = 1000;
// All composed frames together, and all decoded frame rectangles together: the pixels of the largest single picture (160 MB decoded), so an
// animation costs no more memory than one picture may.
inline constexpr std::int64_t kMaxGifComposedPixels = foundation::limits::kMaxImagePixels;

// No frames when the bytes are not a GIF or hold no frame that can be read.
std::vector<Image::Frame> decodeFrames(std::span<const std::uint8_t> bytes, double scale);

} // namespace graphics::gif
