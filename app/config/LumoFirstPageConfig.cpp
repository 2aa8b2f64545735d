/*
 * Turns the result object of the first-page answer into one record in a single pass. Each nested
 * record receives its own sub-object and parses it itself, the two lists of ways are made element
 * by element, and a last step replaces the nulls left in the fields.
 */
#include "app/config/LumoFirstPageConfig.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// A text value equal to the expected one; other kinds never are.
bool isText(const foundation::JsonReader& value, std::string_view expected)
{
    // The kind is tested first, so a number, a boolean or a missing key gives false. With "Y"
    // expected, "y" and a JSON true are both false.
    return value.isText() && value.stringValue() == expected;
}

template <typename Way> std::vector<std::shared_ptr<Way>> waysOf(const foundation::JsonReader& list)
{
    std::vector<std::shared_ptr<Way>> ways;
    // Elements are not filtered by kind, so a list of three gives three ways, in list order.
    for (const auto& element : list.arrayValue())
        ways.push_back(std::make_shared<Way>(element));
    return ways;
}

} // namespace

LumoFirstPageConfig::LumoFirstPageConfig(const foundation::Json& result)
{
    const foundation::JsonReader page(result);
    serviceCode = page["svcCode"].text();
    orgConfig = std::make_shared<LumoOrgConfig>(page["newOrgInfoVo"].json());
    loginLogoUrl = page["loginLogoUrl"].text();
    launchPageImageUrlConfig = std::make_shared<LumoImageUrlConfig>(page["launchPages"].json());
    loginBackgroundImageUrlConfig = std::make_shared<LumoImageUrlConfig>(page["loginBackGround"].json());
    introducePageImageUrlConfig = std::make_shared<LumoImageUrlConfig>(page["introducePages"].json());
    recommendPageImageUrlConfig = std::make_shared<LumoImageUrlConfig>(page["recommendPages"].json());
    loginConfigs = waysOf<LumoLoginConfig>(page["orgLoginWays"]);
    registConfigs = waysOf<LumoRegistConfig>(page["orgRegisterWays"]);
    themeConfig = std::make_shared<LumoThemeConfig>(page["orgTheme"].json());
    checkVersion = isText(page["checkVersion"], "Y");
    isTest = isText(page["ceshi"], "haha");
    searchBlueToothDeviceFlag = isText(page["searchBlueToothDeviceFlag"], "Y");
    // Stays last, because it works on the fields as they stand; one assigned after it could keep
    // its null.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}
