/*
 * Supplies a base record, a record derived from it and a plain record. The first two inherit
 * Coding, which the archive tests treat as leave to be archived; the third does not and is
 * refused. Field lists given to Boost.Describe make the members visible to reflection.
 */
#pragma once

// Records the reflection, mapping and archive tests share.
#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/values/Reflection.h"

struct TestPersonInfo : foundation::Object, foundation::Coding {
    LUMO_OBJECT(TestPersonInfo)
    foundation::Text avasterURL;
    foundation::Number Id;
    long long level = 0;
    foundation::Text nickName;
    foundation::Text realName;
    bool isSelected = false;
    int count = 0;
    unsigned long long serial = 0;
    short shortCode = 0;
    float score = 0;
    double ratio = 0;
    foundation::JsonList tags;
    foundation::JsonDictionary extra;
    foundation::Bytes blob;
    std::shared_ptr<foundation::Image> photo;
    std::optional<foundation::Date> born;
    foundation::Json anything;

    // Pairs a member's name with its JSON key, so Id is written and read as "id".
    static std::vector<foundation::JsonKey> jsonKeys() { return {{"Id", "id"}}; }
};
// A field missing from this list is invisible to reflection, so a new member must be added here
// too.
BOOST_DESCRIBE_STRUCT(TestPersonInfo, (foundation::Object, foundation::Coding),
    (avasterURL, Id, level, nickName, realName, isSelected, count, serial, shortCode, score, ratio, tags, extra, blob,
        photo, born, anything))

struct TestMemberInfo : TestPersonInfo {
    LUMO_OBJECT(TestMemberInfo)
    foundation::Text groupName;
    foundation::Number departmentId;
    std::shared_ptr<TestPersonInfo> leader;
    std::vector<std::shared_ptr<TestPersonInfo>> friends;
    std::vector<foundation::Text> labels;

    // Hides the base's function of the same name and lists just this type's own renaming.
    static std::vector<foundation::JsonKey> jsonKeys() { return {{"departmentId", "deptId"}}; }
};
// Names the type's own fields; the inherited ones are reached through the base given in the second
// argument.
BOOST_DESCRIBE_STRUCT(TestMemberInfo, (TestPersonInfo), (groupName, departmentId, leader, friends, labels))

// Registered and reflected, but not archivable.
struct TestPlainInfo : foundation::Object {
    LUMO_OBJECT(TestPlainInfo)
    foundation::Text title;
};
BOOST_DESCRIBE_STRUCT(TestPlainInfo, (foundation::Object), (title))
