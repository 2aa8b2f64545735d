#pragma once

// A "multipart/form-data" body: text fields and files (name, file name, MIME type, bytes) in the
// order they are added. Quotes and line breaks in names and file names are percent-escaped so a
// name can never add a header of its own.
#include "platform/foundation/values/Json.h"
#include "platform/net/Forward.h"

#include <string>

namespace net {

class MultipartForm {
public:
    // A random boundary.
    MultipartForm();
    explicit MultipartForm(std::string boundary);

    void addField(const std::string& name, const std::string& value);
    // One field per pair of the form encoding, in its order; a null gives an empty field.
    void addFields(const foundation::Json& parameters);
    void addFile(const std::string& name, const std::string& fileName, const std::string& mimeType,
        const std::string& bytes);

    const std::string& boundary() const { return boundary_; }
    Body body() const;

private:
    void openPart(const std::string& disposition);

    std::string boundary_;
    std::string parts_;
};

} // namespace net
