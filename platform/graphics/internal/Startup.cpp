// Start-up work of the graphics library, run before main in every program that links it.
//
// This file is not part of the graphics archive: its object is put on the link line of every
// program that links graphics (see CMakeLists.txt), so it is always linked and its initialiser
// always runs. It relies on nothing but foundation's decoder slot, which is ready at any time.
#include "platform/graphics/Image.h"

namespace {

[[maybe_unused]] const bool decoderInstalled = (graphics::Image::installDecoder(), true);

} // namespace
