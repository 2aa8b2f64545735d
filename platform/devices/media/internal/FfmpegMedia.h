#pragma once

// The media engine's decoding side: FFmpeg's demuxers and decoders over a MediaSource.
//
// What it guarantees:
// - The library reads only through the source (a custom I/O context). It gets no protocol of
//   its own, may open no other input (nested opens are refused) and opens only the container
//   formats in kAllowedFormats, decided from the first bytes before any demuxer runs.
// - frameAt() seeks to the key frame at or before the time and decodes forward to the last
//   frame starting at or before it; calls on one file are serialised.
#include "platform/devices/media/MediaFile.h"
#include "platform/devices/media/internal/MediaSource.h"

#include <memory>
#include <string>

namespace devices::internal {

// The demuxers the client plays, as FFmpeg names them.
inline constexpr const char* kAllowedFormats = "mov,mp4,m4a,3gp,3g2,mj2,mp3,aac,wav,caf,flv,matroska,webm,mpegts,ogg";

// Null with the error filled in when the content cannot be opened or has no decodable stream.
std::shared_ptr<MediaFile> openFfmpegMedia(std::string address, std::unique_ptr<MediaSource> source, Error* error);

} // namespace devices::internal
