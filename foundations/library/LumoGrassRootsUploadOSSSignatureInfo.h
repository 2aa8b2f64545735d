#pragma once

// The authorisation to store one material file in the object storage, as the learning service
// signs it: the storage's access key id, the signed upload policy and its signature, the bucket's
// address and the object name. All five fields are texts; the access key id arrives under the
// key `accessId`. Made from the signing answer's `result`, after which a JSON null in any field
// reads as the empty text. The stored file's address is `host` followed directly by `dir`.
// The record is registered by its class name.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoGrassRootsUploadOSSSignatureInfo : public foundation::Object {
    LUMO_OBJECT(LumoGrassRootsUploadOSSSignatureInfo)
public:
    // The storage access key id (form field OSSAccessKeyId).
    foundation::Text assessId;
    foundation::Text policy;
    foundation::Text signature;
    // The address the upload form is posted to.
    foundation::Text host;
    // The object name the file is stored under (form field key).
    foundation::Text dir;

    static std::vector<foundation::JsonKey> jsonKeys() { return {{"assessId", "accessId"}}; }

    LumoGrassRootsUploadOSSSignatureInfo();
    // initDictionary: the five keys of the signing answer's `result`, then nulls replaced.
    static std::shared_ptr<LumoGrassRootsUploadOSSSignatureInfo> initDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(
    LumoGrassRootsUploadOSSSignatureInfo, (foundation::Object), (assessId, policy, signature, host, dir))
