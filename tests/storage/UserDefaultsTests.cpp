/*
 * Exercises the settings wrapper by writing values under keys and reading them back, through the
 * same wrapper or through a second store opened on the same file. Plain values, containers and
 * archived objects have separate read methods, and a read of the wrong kind or of an absent key
 * gives an empty result. The last test fills two groups of keys and checks which of them a logout
 * clears.
 */
#include "storage/LumoUserDefaults.h"

#include "tests/storage/SqliteProbe.h"
#include "tests/support/AppTest.h"

#include "platform/foundation/files/SettingsStore.h"

#include <gmock/gmock.h>

using foundation::Value;
using ::testing::ElementsAre;

// A session-like record that can be archived.
struct StoreSession : foundation::Object, foundation::Coding {
    LUMO_OBJECT(StoreSession)
    foundation::Number userId;
    foundation::Text accessToken;
    // Left unset by the archive test, to show that an absent text is still absent after the round
    // trip.
    foundation::Text nickname;
};
// Boost.Describe knows only the members listed here, so code that walks the description does not
// see a field missing from the list.
BOOST_DESCRIBE_STRUCT(StoreSession, (foundation::Object), (userId, accessToken, nickname))

namespace {

using Defaults = LumoUserDefaults;

// Adds nothing to AppTest; it gives these tests a suite name of their own, which also appears in
// the name of their temporary home.
class UserDefaultsTest : public testsupport::AppTest {};

// Containers are read by value: a change to the result reaches the store only when it is written
// back with a setter. The size checks between the edit and the write show this.
TEST_F(UserDefaultsTest, ContainerReadsAreCopiesAndOtherKindsReadEmpty)
{
    Defaults::setDictionary({{"a", Value(1)}}, "dict");
    // The key exists but holds a dictionary, so reading it as an array gives an empty one, just
    // like an absent key.
    EXPECT_TRUE(Defaults::arrayForKey("dict").empty());
    EXPECT_TRUE(Defaults::arrayForKey("absent").empty());
    EXPECT_TRUE(Defaults::dictionaryForKey("absent").empty());

    Defaults::setArray({Value("1.0.0")}, Defaults::kShownIntroductionVersions);
    auto versions = Defaults::arrayForKey(Defaults::kShownIntroductionVersions);
    versions.emplace_back("1.1.0");
    EXPECT_EQ(Defaults::arrayForKey(Defaults::kShownIntroductionVersions).size(), 1u);
    Defaults::setArray(versions, Defaults::kShownIntroductionVersions);
    EXPECT_THAT(Defaults::arrayForKey(Defaults::kShownIntroductionVersions), ElementsAre(Value("1.0.0"), Value("1.1.0")));

    auto counts = Defaults::dictionaryForKey("dict");
    // A dictionary is a sequence of key and value pairs here, hence the append and the
    // times[0].first below.
    counts.emplace_back("b", Value(2));
    EXPECT_EQ(Defaults::dictionaryForKey("dict").size(), 1u);
    Defaults::setDictionary(counts, "dict");
    EXPECT_EQ(Defaults::dictionaryForKey("dict").size(), 2u);

    // Each write replaces the whole dictionary.
    Defaults::setDictionary({{"commentLimiteTime", Value(foundation::Date(1))}}, Defaults::kPostCommentTime);
    Defaults::setDictionary({{"postLimiteTime", Value(foundation::Date(2))}}, Defaults::kPostCommentTime);
    const auto times = Defaults::dictionaryForKey(Defaults::kPostCommentTime);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0].first, "postLimiteTime");

    // Arrays and sets can be read as each other: the array 1, 2, 1 reads as the set 1, 2 with the
    // repeat dropped, and a stored set reads back as an array.
    Defaults::setArray({Value(1), Value(2), Value(1)}, "members");
    EXPECT_THAT(Defaults::setForKey("members"), ElementsAre(Value(1), Value(2)));
    Defaults::setSet({Value("x")}, "members");
    EXPECT_THAT(Defaults::arrayForKey("members"), ElementsAre(Value("x")));
}

TEST_F(UserDefaultsTest, PlainValuesAndTexts)
{
    Defaults::setObject(Value("lumokx"), Defaults::kAppCode);
    Defaults::setObject(Value(3), Defaults::kFontSize);
    Defaults::setObject(Value(true), Defaults::kAutoShowUpdate);
    EXPECT_EQ(Defaults::stringForKey(Defaults::kAppCode), "lumokx");
    // A number is converted when read as text, so 3 gives "3"; the stored value remains a number,
    // as the next check shows. An array has no text form and reads as absent.
    EXPECT_EQ(Defaults::stringForKey(Defaults::kFontSize), "3");
    EXPECT_EQ(Defaults::objectForKey(Defaults::kFontSize).intValue(), 3);
    EXPECT_TRUE(Defaults::objectForKey(Defaults::kAutoShowUpdate).boolValue());
    Defaults::setArray({}, "list");
    EXPECT_TRUE(Defaults::stringForKey("list").isAbsent());
    EXPECT_TRUE(Defaults::objectForKey("absent").isNothing());
    Defaults::removeObjectForKey(Defaults::kAppCode);
    EXPECT_TRUE(Defaults::objectForKey(Defaults::kAppCode).isNothing());
}

TEST_F(UserDefaultsTest, WritesAreDurableAndTheFileIsTheOwnersOnly)
{
    Defaults::setObject(Value("org"), Defaults::kOrganisationName);
    const auto file = foundation::SettingsStore::standard().path();
    // Owner read and write, nothing for group or others. The helper returns 0 when the file cannot
    // be examined, so this also fails if no file was written.
    EXPECT_EQ(storagetest::mode(file), 0600u);
    // A separate store object on the same path has to find the value in the file, which shows that
    // the setter wrote it without a further call.
    foundation::SettingsStore reread(file);
    EXPECT_EQ(reread.object(Defaults::kOrganisationName), Value("org"));
}

TEST_F(UserDefaultsTest, ArchivedObjectsComeBackOnlyFromOurArchives)
{
    auto session = std::make_shared<StoreSession>();
    session->userId = 7;
    session->accessToken = "token";
    Defaults::setArchivedObject(Value(session), Defaults::kLoginResultInfo);
    auto restored = Defaults::unArchiveObjectForKey<StoreSession>(Defaults::kLoginResultInfo);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->userId.integerValue(), 7);
    EXPECT_EQ(restored->accessToken, "token");
    EXPECT_TRUE(restored->nickname.isAbsent());

    // Covers a boolean, a null, a nested object and a list of numbers, which must all survive
    // archiving for the two JSON values to be equal.
    const auto answer = foundation::Json::parse(R"({"flag": true, "result": {"svcCode": "x", "logo": null, "list": [1, 2]}})");
    Defaults::setArchivedObject(Value::fromJson(answer), Defaults::kFirstPageConfig);
    EXPECT_EQ(Defaults::unArchiveObjectForKey(Defaults::kFirstPageConfig).toJson(), answer);

    // Foreign or damaged data, and values that are no archive, give nothing.
    Defaults::setObject(Value(foundation::Bytes{'b', 'p', 'l', 'i', 's', 't', '0', '0', 1, 2}), "damaged");
    Defaults::setObject(Value("text"), "text");
    // Kept in a variable because archive below is a pointer obtained from it and is used over
    // several statements.
    const Value stored = Defaults::objectForKey(Defaults::kLoginResultInfo);
    const auto* archive = stored.data();
    ASSERT_TRUE(archive);
    // The first half of a real archive: its beginning is genuine, but the rest of its content is
    // cut off.
    foundation::Bytes truncated(archive->begin(), archive->begin() + static_cast<long>(archive->size() / 2));
    Defaults::setObject(Value(truncated), "truncated");
    for (const char* key : {"damaged", "text", "truncated", "absent"})
        EXPECT_TRUE(Defaults::unArchiveObjectForKey(key).isNothing()) << key;
    // The archive is intact but holds a dictionary, so asking for a StoreSession gives nothing.
    EXPECT_FALSE(Defaults::unArchiveObjectForKey<StoreSession>(Defaults::kFirstPageConfig));
}

TEST_F(UserDefaultsTest, ArchivedDatesAndArrays)
{
    // The half second must survive too; .5 is exact in binary, so the dates can be compared for
    // equality.
    Defaults::setArchiveDate(foundation::Date(1767225600.5), Defaults::kBeaconFetchDate);
    EXPECT_EQ(Defaults::unArchiveDateForKey(Defaults::kBeaconFetchDate), foundation::Date(1767225600.5));
    EXPECT_FALSE(Defaults::unArchiveDateForKey("absent"));

    Defaults::setArchivedArray({Value("a"), Value(foundation::Date(5))}, "archives");
    EXPECT_THAT(Defaults::unArchiveArrayForKey("archives"), ElementsAre(Value("a"), Value(foundation::Date(5))));
    // Overwrites the archive with a plain array under the same key: the unarchiving read gives an
    // empty array, not the plain content.
    Defaults::setArray({Value("not an archive")}, "archives");
    EXPECT_TRUE(Defaults::unArchiveArrayForKey("archives").empty());
}

TEST_F(UserDefaultsTest, LogoutRemovesTheUsersKeysAndKeepsTheOthers)
{
    for (const auto key : Defaults::kLogoutRemovedKeys)
        Defaults::setObject(Value("x"), key);
    // Keys that must outlive a logout, the login result among them. A key placed in both lists
    // would fail the test, since it cannot be both gone and kept.
    const std::string_view kept[] = {Defaults::kLoginResultInfo, Defaults::kAppCode, Defaults::kFontSize,
        Defaults::kOrganisationName, Defaults::kShownIntroductionVersions, Defaults::kCustomIntroductionShown,
        Defaults::kManageClassNoticeCount, Defaults::kManageClassAnswerCount, Defaults::kAutoShowUpdate,
        Defaults::kAutoShowUpdateTime};
    for (const auto key : kept)
        Defaults::setObject(Value("kept"), key);

    // Both groups must be filled before this call; otherwise the removed keys would read as
    // nothing without having been removed.
    Defaults::removeLogoutKeys();
    for (const auto key : Defaults::kLogoutRemovedKeys)
        EXPECT_TRUE(Defaults::objectForKey(key).isNothing()) << key;
    for (const auto key : kept)
        EXPECT_EQ(Defaults::objectForKey(key), Value("kept")) << key;
    // The first and last names are compared as literal text, so renaming or moving either entry
    // fails here even though the loops above would still pass.
    EXPECT_EQ(Defaults::kLogoutRemovedKeys.front(), "TwkcrLXtqKyQBRCx");
    EXPECT_EQ(Defaults::kLogoutRemovedKeys.back(), "fiseit0auUEOSXHswdl");
}

} // namespace
