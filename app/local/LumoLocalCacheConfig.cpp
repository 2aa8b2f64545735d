/*
 * Keeps a few user settings in fields backed by the user defaults. The group id and the course
 * timestamp are read from the store on each call, while the font size and the organisation name
 * are read until the field holds a value and then served from it. Setters update the field and the
 * store together, and a font size change is also sent to subscribers.
 */
#include "app/local/LumoLocalCacheConfig.h"

#include "storage/LumoUserDefaults.h"

namespace {

// Type 2 is "中", the size that adds nothing to the font.
constexpr unsigned long kDefaultFontSizeType = 2;

// Reads the stored number into the field (absent when the key holds none).
const foundation::Number& readStoredNumber(foundation::Number& field, std::string_view key)
{
    const auto value = LumoUserDefaults::objectForKey(key);
    // A stored value of another type counts as absent, and the field's earlier value is
    // overwritten either way.
    field = value.number() ? *value.number() : foundation::Number();
    return field;
}

// Sets the field and stores the number; nothing removes the key.
void storeNumber(foundation::Number& field, const foundation::Number& number, std::string_view key)
{
    field = number;
    if (number.isNothing())
        LumoUserDefaults::removeObjectForKey(key);
    else
        LumoUserDefaults::setObject(foundation::Value(number), key);
}

} // namespace

unsigned long LumoLocalCacheConfig::fontSizeType()
{
    // 0 in the field means that no type has been read yet.
    if (fontSizeType_ != 0)
        return fontSizeType_;
    const auto stored = LumoUserDefaults::objectForKey(LumoUserDefaults::kFontSize);
    // The default stays in the field and is not written to the store.
    fontSizeType_ = stored.isNothing() ? kDefaultFontSizeType : static_cast<unsigned long>(stored.integerValue());
    return fontSizeType_;
}

void LumoLocalCacheConfig::setFontSizeType(unsigned long type)
{
    fontSizeType_ = type;
    LumoUserDefaults::setObject(foundation::Value(type), LumoUserDefaults::kFontSize);
    // Sent last, so a subscriber that calls fontSizeType() already gets the new type. The subject
    // exists only once someone has asked for changes; until then there is nobody to tell.
    if (fontSizeTypeSubject_)
        fontSizeTypeSubject_->sendNext(type);
}

foundation::Signal<unsigned long> LumoLocalCacheConfig::fontSizeTypeChanges()
{
    // Created on first request and then shared, so later callers get signals of the same subject.
    if (!fontSizeTypeSubject_)
        fontSizeTypeSubject_ = foundation::Subject<unsigned long>::create();
    return fontSizeTypeSubject_->signal();
}

double LumoLocalCacheConfig::additionFontSize()
{
    // The points to add to a base size: text of 15 points becomes 12 for type 1, 18 for type 3 and
    // 21 for type 4. Type 2 and unknown types leave it at 15.
    switch (fontSizeType()) {
    case 1:
        return -3;
    case 3:
        return 3;
    case 4:
        return 6;
    default:
        return 0;
    }
}

std::string LumoLocalCacheConfig::fontSizeName() { return fontSizeNameWithFontSizeType(fontSizeType()); }

std::string LumoLocalCacheConfig::fontSizeNameWithFontSizeType(unsigned long type)
{
    switch (type) {
    case 1:
        return "小";
    case 2:
        return "中";
    case 3:
        return "大";
    case 4:
        return "超大";
    // An unknown type has no name, although additionFontSize() still treats it like the middle
    // size.
    default:
        return "";
    }
}

foundation::Number LumoLocalCacheConfig::personGrpId()
{
    return readStoredNumber(personGrpId_, LumoUserDefaults::kPersonGroup);
}

void LumoLocalCacheConfig::setPersonGrpId(const foundation::Number& groupId)
{
    storeNumber(personGrpId_, groupId, LumoUserDefaults::kPersonGroup);
}

foundation::Number LumoLocalCacheConfig::timestampForCourse()
{
    return readStoredNumber(timestampForCourse_, LumoUserDefaults::kCourseLeaveSilentUntil);
}

void LumoLocalCacheConfig::setTimestampForCourse(const foundation::Number& milliseconds)
{
    storeNumber(timestampForCourse_, milliseconds, LumoUserDefaults::kCourseLeaveSilentUntil);
}

foundation::Text LumoLocalCacheConfig::orgName()
{
    // The store is asked only while the field is absent. An empty stored string counts as none, so
    // the field stays absent and the next call looks again.
    if (orgName_.isAbsent()) {
        const auto stored = LumoUserDefaults::stringForKey(LumoUserDefaults::kOrganisationName);
        if (!stored.empty())
            orgName_ = stored;
    }
    return orgName_;
}

void LumoLocalCacheConfig::setOrgName(const foundation::Text& name)
{
    orgName_ = name;
    // A name without a value removes the key, so that the next read does not bring the old name
    // back from the store.
    if (name.hasValue())
        LumoUserDefaults::setObject(foundation::Value(name), LumoUserDefaults::kOrganisationName);
    else
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kOrganisationName);
}
