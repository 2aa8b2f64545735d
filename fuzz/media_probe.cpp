// Media bytes from the network as the media engine opens them: the container is told from the
// first bytes, only the allowed ones are opened, and a frame is decoded at two times.
//
// Holds: a failed open carries a code and a reason; an opened file is playable, has a duration
// of 0 or more and a video size exactly when it has video; a missing frame carries its reason.
#include "fuzz/FuzzSupport.h"

#include "platform/devices/media/MediaFile.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    devices::Error error;
    auto file = devices::MediaFile::openData(std::string(reinterpret_cast<const char*>(data), size), "input", &error);
    if (!file) {
        FUZZ_CHECK(error.code != 0 && !error.message.empty());
        return 0;
    }
    FUZZ_CHECK(!error);
    FUZZ_CHECK(file->isPlayable());
    const double duration = file->duration();
    FUZZ_CHECK(std::isfinite(duration) && duration >= 0);
    const graphics::Size videoSize = file->videoSize();
    FUZZ_CHECK(file->hasVideo() == (videoSize.width > 0 && videoSize.height > 0));
    for (const double seconds : {duration / 2, 0.0}) {
        devices::Error frameError;
        const graphics::Image frame = file->frameAt(seconds, &frameError);
        FUZZ_CHECK(!frame.isNull() || frameError.code != 0);
    }
    return 0;
}
