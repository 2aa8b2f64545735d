/*
 * Turns a row entry into three texts; the dictionary constructor only reads the keys and
 * delegates, so the null replacement at the end of the other constructor covers both ways of
 * passing values in.
 */
#include "foundations/personal/PersonalItemInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {
const bool personalItemInfoRegistered = (foundation::registerClasses<PersonalItemInfo>(), true);
}

PersonalItemInfo::PersonalItemInfo(const foundation::Json& dictionary)
    : PersonalItemInfo(foundation::JsonReader(dictionary)["Name"].text(),
          foundation::JsonReader(dictionary)["Image"].text(), foundation::JsonReader(dictionary)["Identifier"].text())
{
}

PersonalItemInfo::PersonalItemInfo(foundation::Text title_, foundation::Text imageName_, foundation::Text className_)
    : title(std::move(title_))
    , imageName(std::move(imageName_))
    , className(std::move(className_))
{
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}
