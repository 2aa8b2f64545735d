/*
 * Holds an upload's bytes and name, and derives the MIME text by using the kind as an index, so
 * kNames must follow the order of MimeType.
 */
#include "api/LumoUploadFileInfo.h"

#include <array>

LumoUploadFileInfo::LumoUploadFileInfo(
    std::shared_ptr<const foundation::Bytes> fileData, std::string fileName, unsigned mimeType)
    : fileData_(std::move(fileData))
    , fileName_(std::move(fileName))
{
    setMimeType(mimeType);
}

void LumoUploadFileInfo::setMimeType(unsigned kind)
{
    static constexpr std::array<const char*, 5> kNames{"image/png", "image/jpg", "audio/wav", "audio/mp3", "audio/m4a"};
    mimeType_ = kind;
    if (kind < kNames.size())
        mimeTypeName_ = kNames[kind];
}
