#pragma once

// One file of a multipart upload: its bytes (shared, never copied), the file name sent with the
// part and its MIME kind. Setting the kind also sets the MIME type text for the five known
// kinds; any other kind keeps the number and leaves the text as it was.
#include "platform/foundation/values/Bytes.h"

#include <memory>
#include <string>

class LumoUploadFileInfo {
public:
    enum MimeType : unsigned { Png = 0, Jpg = 1, Wav = 2, Mp3 = 3, M4a = 4 };

    LumoUploadFileInfo() = default;
    // initWithFileData:fileName:mimeType:
    LumoUploadFileInfo(std::shared_ptr<const foundation::Bytes> fileData, std::string fileName, unsigned mimeType);

    const std::shared_ptr<const foundation::Bytes>& fileData() const { return fileData_; }
    void setFileData(std::shared_ptr<const foundation::Bytes> data) { fileData_ = std::move(data); }
    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string name) { fileName_ = std::move(name); }
    unsigned mimeType() const { return mimeType_; }
    void setMimeType(unsigned kind);
    // "image/png", "image/jpg" (sent so, not "image/jpeg"), "audio/wav", "audio/mp3", "audio/m4a".
    const std::string& mimeTypeName() const { return mimeTypeName_; }
    void setMimeTypeName(std::string name) { mimeTypeName_ = std::move(name); }

private:
    std::shared_ptr<const foundation::Bytes> fileData_;
    std::string fileName_;
    unsigned mimeType_ = 0;
    std::string mimeTypeName_;
};
