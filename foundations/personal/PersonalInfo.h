#pragma once

// The profile of a user as the personal centre shows it: name, avatar, level, points, sex and
// gender, signature, account, contact and organisation details. One shared record holds the
// signed-in user's profile for the run (in memory only); the same class also serves as a plain
// record for another user's profile, which never touches the shared one.
//
// What it guarantees:
// - Fields keep the server's values; a key missing from the dictionary leaves its field absent,
//   a JSON null becomes "" or 0. (A number sent as text is read by its numeric reading, and a
//   text sent as a number takes its text form: the fields are typed.)
// - The shared record is emptied whenever a signed-in period ends (logout or an expired
//   session), so no screen shows the previous user's profile.
// - The keyed archive holds every field that has a value under its JSON key.
// Main thread only, apart from the once-only creation of the shared record.
#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <string>
#include <vector>

class PersonalInfo : public foundation::Object, public foundation::Coding {
    LUMO_OBJECT(PersonalInfo)
public:
    foundation::Number userId;
    foundation::Text nickname;
    foundation::Text avasterURL;
    foundation::Number level;
    foundation::Number integralAmount;
    foundation::Number integralToNextLevel;
    // 1 male, 2 female, anything else neither; chooses the placeholder avatar.
    foundation::Number sex;
    foundation::Text remark;
    foundation::Text username;
    foundation::Text realName;
    foundation::Text email;
    foundation::Text mobile;
    foundation::Text orgName;
    foundation::Text departName;
    foundation::Text position;
    // The gender as display text, independent of `sex`.
    foundation::Text gender;
    // The department path, levels separated by "/".
    foundation::Text deptFullName;

    static std::vector<foundation::JsonKey> jsonKeys() { return {{"nickname", "nickName"}, {"departName", "deptName"}}; }

    PersonalInfo() = default;
    // initWithDictionary: every field from the dictionary, then the null replacement.
    explicit PersonalInfo(const foundation::Json& dictionary);

    // The signed-in user's record, made empty on first use and kept for the run.
    static std::shared_ptr<PersonalInfo> sharedPersonal();

    // Overwrites every field from the dictionary (a missing key empties the field), then the
    // null replacement. A dictionary of another kind empties every field.
    void parseInfoWithDictionary(const foundation::Json& dictionary);
    // Empties every field.
    void clear();

    // The department for display: the last two levels of deptFullName joined by "/" when it has
    // two or more, else departName.
    std::string getZTFullName() const;

    void encodeWithCoder(foundation::KeyedArchiver& coder) const override;
    bool initWithCoder(const foundation::KeyedUnarchiver& coder) override;
};
BOOST_DESCRIBE_STRUCT(PersonalInfo, (foundation::Object),
    (userId, nickname, avasterURL, level, integralAmount, integralToNextLevel, sex, remark, username, realName, email,
        mobile, orgName, departName, position, gender, deptFullName))
