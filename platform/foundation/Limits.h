#pragma once

// Bounds on what comes from outside (the service's answers, the pictures it names, the texts it
// sends to be shown), checked before memory or main-thread time is spent on it. Every reader of
// the platform layer holds to these; a value past its bound is refused, never half read.
#include <cstddef>
#include <cstdint>

namespace foundation::limits {

// Levels of lists, dictionaries and records in data from outside (answers, property lists,
// archives): the service's deepest answers nest about ten levels; every reader that recurses
// refuses deeper input, so no input can exhaust the stack.
inline constexpr int kMaxNestingDepth = 256;

// Redirects one request follows: an honest service needs one or two; a loop ends here as a
// failed request.
inline constexpr int kMaxRedirects = 16;

// A picture's width or height in pixels: the largest phone screens are about 3,000 pixels a side
// and camera photos about 4,000; a third again on top of that leaves room for any honest picture.
inline constexpr std::int64_t kMaxImageSide = 10'000;

// A picture's pixel count: a 12-megapixel photo three times over. Decoded at four bytes a pixel
// that is 160 MB, the most one picture may take.
inline constexpr std::int64_t kMaxImagePixels = 40'000'000;

// An answer kept in memory (JSON and other small answers), counted after gzip or deflate are
// undone: the service's largest lists are a few hundred kilobytes; 16 MB is far past any of them
// and far below what a phone can spare.
inline constexpr std::size_t kMaxAnswerBytes = std::size_t{16} << 20;

// A JSON answer of the service: its largest lists are a few hundred kilobytes. The main thread
// turns an answer into records and settings at once, close to a second a megabyte in a sanitizer
// build on a busy machine (a tenth of that on a phone), so half a megabyte keeps it well inside a
// second.
inline constexpr std::size_t kMaxJsonAnswerBytes = std::size_t{512} << 10;

// A picture or page image kept in memory before it is decoded: the largest photos a user uploads
// are under 10 MB.
inline constexpr std::size_t kMaxPictureBytes = std::size_t{32} << 20;

// Characters of an outside text shown in a toast, an alert or a title: a few lines on a phone
// screen. Laying out more would hold up the main thread for nothing the user can read.
inline constexpr std::size_t kMaxShownTextLength = 300;

} // namespace foundation::limits
