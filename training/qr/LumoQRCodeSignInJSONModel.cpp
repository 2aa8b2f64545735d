/*
 * Turns scanned text or a dictionary into a typed payload and back. Text takes the longer path: it
 * is parsed first and then goes through modelWithDictionary, so both entries share the same checks
 * and the same filling in of otherParams.
 */
#include "training/qr/LumoQRCodeSignInJSONModel.h"

#include "ui/data/NSObjectJsonModel.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/JsonReader.h"

namespace {

// The comma expression runs the registration for its effect and yields true, so it happens during
// static initialisation.
const bool lumoQRCodeSignInModelsRegistered
    = (foundation::registerClasses<LumoQRCodeSignInJSONModel, LumoOtherParamsJSONModel>(), true);

} // namespace

LumoOtherParamsJSONModel::LumoOtherParamsJSONModel() { (void)lumoQRCodeSignInModelsRegistered; }

LumoQRCodeSignInJSONModel::LumoQRCodeSignInJSONModel() { (void)lumoQRCodeSignInModelsRegistered; }

std::shared_ptr<LumoQRCodeSignInJSONModel> LumoQRCodeSignInJSONModel::initNew()
{
    auto payload = std::make_shared<LumoQRCodeSignInJSONModel>();
    payload->otherParams = std::make_shared<LumoOtherParamsJSONModel>();
    return payload;
}

std::shared_ptr<LumoQRCodeSignInJSONModel> LumoQRCodeSignInJSONModel::modelWithDictionary(const foundation::Json& dictionary)
{
    if (!dictionary.is_object())
        return nullptr;
    auto payload = foundation::JsonModel::fromJson<LumoQRCodeSignInJSONModel>(dictionary);
    // The payload is tested first because the conversion can give null.
    if (payload && !payload->otherParams)
        payload->otherParams = std::make_shared<LumoOtherParamsJSONModel>();
    return payload;
}

std::shared_ptr<LumoQRCodeSignInJSONModel> LumoQRCodeSignInJSONModel::modelWithJsonString(std::string_view jsonString)
{
    const auto json = foundation::parseJson(jsonString);
    // Malformed text shows up as a discarded value. Text such as [1] parses but is no dictionary,
    // so modelWithDictionary turns it away.
    if (json.is_discarded())
        return nullptr;
    return modelWithDictionary(json);
}

foundation::Json LumoQRCodeSignInJSONModel::toDictionary() const { return foundation::JsonModel::toJson(*this); }

long long LumoQRCodeSignInJSONModel::classIdValue() const
{
    // otherParams is a public field, so it can be null here even though the factories fill it.
    if (!otherParams)
        return 0;
    const foundation::Json text = otherParams->classId.str();
    return foundation::JsonReader(text).longLongValue();
}
