#pragma once

// The payload of a class QR code in JSON form: the object type ("CLASS_SIGN_IN" or "JOIN_CLASS"),
// the sign-in address and the class part. Every field is optional and maps the key of the same
// name; strings are kept as they come. Registered by its class name.
#include "training/qr/LumoOtherParamsJSONModel.h"

#include "platform/foundation/values/Json.h"

#include <memory>
#include <string_view>

class LumoQRCodeSignInJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoQRCodeSignInJSONModel)
public:
    static constexpr const char* kObjectTypeClassSignIn = "CLASS_SIGN_IN";
    static constexpr const char* kObjectTypeJoinClass = "JOIN_CLASS";

    foundation::Text objType;
    foundation::Text rqUrl;
    std::shared_ptr<LumoOtherParamsJSONModel> otherParams;

    LumoQRCodeSignInJSONModel();
    // An empty payload whose otherParams is an empty class part.
    static std::shared_ptr<LumoQRCodeSignInJSONModel> initNew();
    // The payload of a scanned JSON text; null when the text is not a JSON dictionary or a value
    // does not fit its field. A payload without otherParams gets an empty one.
    static std::shared_ptr<LumoQRCodeSignInJSONModel> modelWithJsonString(std::string_view jsonString);
    // The same from a dictionary (the form other screens hand the payload on in).
    static std::shared_ptr<LumoQRCodeSignInJSONModel> modelWithDictionary(const foundation::Json& dictionary);
    // The payload as a dictionary of the fields that hold a value.
    foundation::Json toDictionary() const;
    // otherParams.classId read as an integer (0 when absent or not a number).
    long long classIdValue() const;
};
BOOST_DESCRIBE_STRUCT(LumoQRCodeSignInJSONModel, (foundation::Object), (objType, rqUrl, otherParams))
