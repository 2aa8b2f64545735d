// The course summary and competency records: what each key becomes, the derived values, the
// competency archive.
#include "foundations/course/records/LumoCompetencyInfo.h"
#include "foundations/course/records/LumoCourseInfo.h"

#include "platform/foundation/files/KeyedArchiver.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::Json;
using foundation::Number;
using foundation::Text;

// Builds course and competency records from JSON literals and compares every converted field.
// fullCourse gives one complete answer, which the first test reads key by key; the later tests use
// small dictionaries that vary one or two keys, so a failure points at a single conversion. The
// last test sends a competency through the keyed archiver and back, then encodes the restored
// object again to see which keys it writes. Absent keys, null keys and wrong types are told apart
// throughout, because the records give them different results.
Json fullCourse()
{
    return Json::parse(R"({
        "curUserId": 7, "curOrgId": 3, "courseId": 1001, "title": "沟通的艺术", "resTypeName": "视频",
        "resTypeId": "9", "smallIcon": "http://x/s.png", "downLoadUrl": "http://x/d.mp4", "commentNum": 4,
        "appraiseNum": 5, "favoriteNum": 6, "tags": "管理", "columnId": 12, "columnName": "领导力",
        "description": "课程简介", "compyVoLs": [{"competencyId": 1, "competencyName": "沟通"},
        {"competencyId": 2, "competencyName": "协作"}], "modTime": 1473000000000, "pubTime": 1472000000000,
        "price2Str": "12.6", "minDescription": "短"})");
}

class CourseRecordsTest : public testsupport::AppTest { };

TEST_F(CourseRecordsTest, ACourseTakesItsServerKeys)
{
    // The keys and the fields do not always share a type: resTypeId arrives as the text "9" and is
    // kept as a number, while columnId arrives as the number 12 and is kept as text.
    const LumoCourseInfo course(fullCourse());
    EXPECT_EQ(course.currentUserId, Number(7));
    EXPECT_EQ(course.currentOrgId, Number(3));
    EXPECT_EQ(course.courseId, Number(1001));
    EXPECT_EQ(course.title, "沟通的艺术");
    EXPECT_EQ(course.resourceTypeName, "视频");
    EXPECT_EQ(course.resourceType, 9u);
    EXPECT_EQ(course.smallIcon, "http://x/s.png");
    EXPECT_EQ(course.downLoadUrl, "http://x/d.mp4");
    EXPECT_EQ(course.commentNumber, Number(4));
    EXPECT_EQ(course.appraiseNumber, Number(5));
    EXPECT_EQ(course.favoriteNumber, Number(6));
    EXPECT_EQ(course.tags, "管理");
    EXPECT_EQ(course.columnId, "12");
    EXPECT_EQ(course.columnName, "领导力");
    EXPECT_EQ(course.desc, "课程简介");
    ASSERT_EQ(course.competencyInfos.size(), 2u);
    EXPECT_EQ(course.competencyInfos[1]->competencyName, "协作");
    EXPECT_EQ(course.modifyTimeStamp, Number(1473000000000LL));
    EXPECT_EQ(course.publishTimeStamp, Number(1472000000000LL));
    EXPECT_EQ(course.minDescription, "短");
    EXPECT_FALSE(course.isSelected);
    EXPECT_TRUE(course.isCanDownload());
    EXPECT_EQ(course.firstCompetencyName(), "沟通");
    // Both times are present here, so the publication time 1472000000000 is shown and not the
    // later change time 1473000000000.
    EXPECT_EQ(course.displayTimeStamp(), Number(1472000000000LL));

    // The class convenience makes the same record.
    const auto made = LumoCourseInfo::courseInfoWithDictionary(fullCourse());
    EXPECT_EQ(made->title, course.title);
    EXPECT_EQ(made->competencyInfos.size(), 2u);
}

TEST_F(CourseRecordsTest, MissingAndNullKeysLeaveEmptyValues)
{
    // A key that is missing leaves the field absent, which is a different state from the empty
    // text or the 0 that a null key gives below. Plain numeric fields such as resourceType and
    // price have no absent state and read 0.
    const LumoCourseInfo empty(Json::object());
    EXPECT_TRUE(empty.courseId.isAbsent());
    EXPECT_TRUE(empty.title.isAbsent());
    EXPECT_EQ(empty.resourceType, 0u);
    EXPECT_EQ(empty.price, 0);
    EXPECT_TRUE(empty.competencyInfos.empty());
    EXPECT_EQ(empty.firstCompetencyName(), "");
    EXPECT_FALSE(empty.isCanDownload());

    const LumoCourseInfo nulls(Json::parse(
        R"({"courseId": null, "title": null, "commentNum": null, "compyVoLs": null, "price2Str": null})"));
    // A null for a number field turns into a real 0, so the field is neither absent nor null
    // afterwards.
    EXPECT_EQ(nulls.courseId, Number(0));
    EXPECT_FALSE(nulls.courseId.isNull());
    EXPECT_EQ(nulls.title, "");
    EXPECT_EQ(nulls.commentNumber, Number(0));
    EXPECT_TRUE(nulls.competencyInfos.empty());
    EXPECT_EQ(nulls.price, 0);

    // Not a dictionary at all.
    EXPECT_TRUE(LumoCourseInfo(Json::array()).title.isAbsent());
}

TEST_F(CourseRecordsTest, PriceIsReadInSinglePrecision)
{
    struct Case {
        const char* what;
        Json value;
        double price;
    };
    // A null value in this table means that the key is left out of the dictionary, not that a null
    // is sent.
    const Case cases[] = {
        {"text", "12.6", static_cast<double>(12.6f)},
        {"number", 12.6, static_cast<double>(12.6f)},
        {"whole text", "30", 30},
        {"zero text", "0", 0},
        {"text with a tail", "8.5元", 8.5},
        {"no number", "free", 0},
        {"absent", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json course = {{"courseId", 1}};
        if (!c.value.is_null())
            course["price2Str"] = c.value;
        // Exact comparison works because the expected values take the same way through float: 12.6
        // is rounded to single precision and widened, while 30 and 8.5 have no rounding at all.
        EXPECT_EQ(LumoCourseInfo(course).price, c.price);
    }
    // Single precision, then widened: not the double nearest 12.6.
    EXPECT_NE(LumoCourseInfo(Json{{"price2Str", "12.6"}}).price, 12.6);
}

TEST_F(CourseRecordsTest, ResourceTypeIsA32BitReadingOfNumberOrText)
{
    struct Case {
        Json value;
        unsigned long long type;
        bool downloadable;
    };
    // Of the types listed, 1, 5 and 9 can be downloaded, and 6, 8 and 0 cannot. Text that is no
    // number and a null both read as type 0, so neither can be downloaded.
    const Case cases[] = {
        {1, 1, true}, {"5", 5, true}, {9, 9, true}, {6, 6, false}, {8, 8, false}, {"x", 0, false}, {nullptr, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // Unlike the price test, the key is set in each case, so the last case sends a real null.
        const LumoCourseInfo course(Json{{"resTypeId", c.value}});
        EXPECT_EQ(course.resourceType, c.type);
        EXPECT_EQ(course.isCanDownload(), c.downloadable);
    }
}

TEST_F(CourseRecordsTest, DerivedNamesAndTimes)
{
    struct Case {
        const char* what;
        const char* json;
        const char* firstCompetency;
        long long displayTime;
    };
    // A time of 0 counts as not set, so publication 0 falls back to the change time 1000. The name
    // never falls back: an empty or null first name gives "" even when the second competency is
    // called "B".
    const Case cases[] = {
        {"publication time wins", R"({"pubTime": 2000, "modTime": 1000})", "", 2000},
        {"publication 0 gives the change time", R"({"pubTime": 0, "modTime": 1000})", "", 1000},
        {"no publication gives the change time", R"({"modTime": 1000})", "", 1000},
        {"first competency named", R"({"compyVoLs": [{"competencyName": "A"}]})", "A", 0},
        {"only the first competency counts", R"({"compyVoLs": [{"competencyName": ""}, {"competencyName": "B"}]})",
            "", 0},
        {"a null first name", R"({"compyVoLs": [{"competencyName": null}, {"competencyName": "B"}]})", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LumoCourseInfo course(Json::parse(c.json));
        EXPECT_EQ(course.firstCompetencyName(), c.firstCompetency);
        // The last three cases carry no time at all, and integerValue gives 0 for them.
        EXPECT_EQ(course.displayTimeStamp().integerValue(), c.displayTime);
    }
}

TEST_F(CourseRecordsTest, ACompetencyKeepsItsCountThroughTheArchive)
{
    // The null name becomes an empty text and the description, which is not sent, stays absent.
    // Both states matter for the list of archived keys below.
    const LumoCompetencyInfo competency(Json::parse(R"({"competencyId": 7, "competencyName": null, "courseNum": 12})"));
    EXPECT_EQ(competency.competencyId, Number(7));
    EXPECT_EQ(competency.competencyName, "");
    EXPECT_TRUE(competency.competencyDesc.isAbsent());
    EXPECT_EQ(competency.courseNumber, Number(12));

    // The archiver is given a shared copy, so the record built above stays as the reference for
    // what comes back.
    const auto data = foundation::KeyedArchiver::archivedData(
        foundation::Value(std::make_shared<LumoCompetencyInfo>(competency)));
    const auto restored = foundation::KeyedUnarchiver::unarchiveObject<LumoCompetencyInfo>(data);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->competencyId, Number(7));
    EXPECT_EQ(restored->competencyName, "");
    EXPECT_EQ(restored->courseNumber, Number(12));

    // The count travels under `courseNumber`, never under the answer's key.
    foundation::KeyedArchiver coder;
    restored->encodeWithCoder(coder);
    std::vector<std::string> keys;
    for (const auto& [key, value] : coder.fields())
        keys.push_back(key);
    // The absent description writes no key, while the empty name does. The vector comparison also
    // fixes the order in which the fields are written.
    EXPECT_EQ(keys, (std::vector<std::string>{"competencyId", "competencyName", "courseNumber"}));
}

} // namespace
