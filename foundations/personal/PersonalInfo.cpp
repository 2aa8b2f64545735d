/*
 * One table pairs each JSON key with the member it fills, and parsing, clearing, archiving and
 * unarchiving are all loops over it. A member left out of the table would be skipped by all four.
 * Loading this file's statics registers the class and hooks the session end, so the shared record
 * is emptied without a screen asking for it.
 */
#include "foundations/personal/PersonalInfo.h"

#include "app/common/LumoShellHooks.h"
#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

#include <variant>

namespace {

using TextMember = foundation::Text PersonalInfo::*;
using NumberMember = foundation::Number PersonalInfo::*;

// The alternative held by the variant decides whether a loop treats the member as text or as a
// number. The key serves both the server's JSON and the archive, so changing one also stops values
// archived under the old key from being found.
struct Field {
    const char* key;
    std::variant<TextMember, NumberMember> member;
};

// The fields under their JSON keys, in declaration order.
const Field kFields[] = {
    {"userId", &PersonalInfo::userId},
    {"nickName", &PersonalInfo::nickname},
    {"avasterURL", &PersonalInfo::avasterURL},
    {"level", &PersonalInfo::level},
    {"integralAmount", &PersonalInfo::integralAmount},
    {"integralToNextLevel", &PersonalInfo::integralToNextLevel},
    {"sex", &PersonalInfo::sex},
    {"remark", &PersonalInfo::remark},
    {"username", &PersonalInfo::username},
    {"realName", &PersonalInfo::realName},
    {"email", &PersonalInfo::email},
    {"mobile", &PersonalInfo::mobile},
    {"orgName", &PersonalInfo::orgName},
    {"deptName", &PersonalInfo::departName},
    {"position", &PersonalInfo::position},
    {"gender", &PersonalInfo::gender},
    {"deptFullName", &PersonalInfo::deptFullName},
};

// The shared record forgets the user when the signed-in period ends.
const bool personalInfoRegistered = (foundation::registerClasses<PersonalInfo>(),
    LumoShellHooks::addSessionEndHook([] { PersonalInfo::sharedPersonal()->clear(); }), true);

} // namespace

PersonalInfo::PersonalInfo(const foundation::Json& dictionary) { parseInfoWithDictionary(dictionary); }

std::shared_ptr<PersonalInfo> PersonalInfo::sharedPersonal()
{
    static const std::shared_ptr<PersonalInfo> shared = std::make_shared<PersonalInfo>();
    return shared;
}

void PersonalInfo::parseInfoWithDictionary(const foundation::Json& dictionary)
{
    const foundation::JsonReader entry(dictionary);
    for (const Field& field : kFields) {
        if (const auto* text = std::get_if<TextMember>(&field.member))
            this->*(*text) = entry[field.key].text();
        else
            this->*std::get<NumberMember>(field.member) = entry[field.key].number();
    }
    // Has to follow the loop, since it works on the values just stored; run earlier, the nulls
    // read from the dictionary would remain.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

void PersonalInfo::clear()
{
    for (const Field& field : kFields) {
        if (const auto* text = std::get_if<TextMember>(&field.member))
            (this->*(*text)).reset();
        else
            (this->*std::get<NumberMember>(field.member)).reset();
    }
}

std::string PersonalInfo::getZTFullName() const
{
    const std::string& path = deptFullName.str();
    const auto last = path.rfind('/');
    if (last == std::string::npos)
        return departName.str();
    // For "a/b/c" the last slash is at 3 and the one before at 1, so the result is "b/c". "a/b"
    // has no earlier slash and starts at 0. With the only slash at 0, last - 1 would wrap round to
    // a search of the whole text and find the same slash again.
    const auto before = last == 0 ? std::string::npos : path.rfind('/', last - 1);
    const std::size_t start = before == std::string::npos ? 0 : before + 1;
    return path.substr(start, last - start) + "/" + path.substr(last + 1);
}

void PersonalInfo::encodeWithCoder(foundation::KeyedArchiver& coder) const
{
    for (const Field& field : kFields) {
        if (const auto* text = std::get_if<TextMember>(&field.member))
            coder.encode(field.key, foundation::Value(this->*(*text)));
        else
            coder.encode(field.key, foundation::Value(this->*std::get<NumberMember>(field.member)));
    }
}

bool PersonalInfo::initWithCoder(const foundation::KeyedUnarchiver& coder)
{
    for (const Field& field : kFields) {
        const foundation::Value& value = coder.decode(field.key);
        // A key absent from the archive leaves the field as it was and is no failure.
        if (value.isNothing())
            continue;
        if (const auto* text = std::get_if<TextMember>(&field.member)) {
            // Null is accepted here, but a value of another kind ends the read with false, the
            // fields before it in the table being already assigned.
            if (!value.text() && !value.isNull())
                return false;
            this->*(*text) = value.textValue();
        } else {
            if (!value.number() && !value.isNull())
                return false;
            this->*std::get<NumberMember>(field.member) = value.numberValue();
        }
    }
    return true;
}
