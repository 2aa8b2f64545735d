/*
 * Checks how a reply becomes school records and that the record class can be created by name. The
 * parsing test uses one reply for the order and the fields, then several malformed ones.
 */
#include "login/SchoolInfo.h"

#include <gtest/gtest.h>

using foundation::Json;

namespace {

TEST(SchoolInfo, EntriesOfTheReplyListBecomeRecordsInOrder)
{
    // The decoy under result would show up if the wrong key were read. The second and third
    // entries separate a missing key from a null value.
    const Json reply = Json::parse(R"({"result": [{"orgName": "wrong"}], "list": [
        {"orgId": "7", "orgCode": "pku", "orgName": "北京大学"},
        {"orgCode": "thu", "orgName": null},
        {"orgId": null}
    ]})");
    const auto schools = SchoolInfo::listOfReply(reply);
    ASSERT_EQ(schools.size(), 3u) << "the entries come from list, not result";
    EXPECT_EQ(schools[0]->orgId.str(), "7");
    EXPECT_EQ(schools[0]->orgName.str(), "北京大学");
    EXPECT_TRUE(schools[1]->orgId.isAbsent()) << "a missing key leaves the field absent";
    EXPECT_FALSE(schools[1]->orgName.isAbsent()) << "a null becomes the empty text";
    EXPECT_EQ(schools[1]->orgName.str(), "");
    EXPECT_EQ(schools[2]->orgId.str(), "");

    // A list of the wrong type, or a reply that is no object at all, gives no records and must not
    // throw.
    for (const char* text : {R"({"result": {}})", R"({"list": null})", R"({"list": {"a": 1}})", "[]", "null"})
        EXPECT_TRUE(SchoolInfo::listOfReply(Json::parse(text)).empty()) << text;
}

TEST(SchoolInfo, IsMadeByName)
{
    auto made = foundation::Class::named("SchoolInfo");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SchoolInfo>(made->create()), nullptr);
}

} // namespace
