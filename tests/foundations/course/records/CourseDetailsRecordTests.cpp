// The course details record: what each key becomes, every derivation, and the archive of exactly
// its 28 keys.
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "tests/api/RequestTest.h"

#include "platform/foundation/files/KeyedArchiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::Json;
using foundation::Number;

// Checks the course details record from JSON to archive and back. Building a record copies the
// plain keys and works out the derived ones: share state, page image addresses, viewer address,
// price and date texts. Some derivations use the configured server and the signed-in user, so the
// fixture sets both before a record is built. The archive test then shows that stored values come
// back as they were, derived ones included, while fields outside the key table return to their
// defaults.
class CourseDetailsRecordTest : public apitest::RequestTest {
protected:
    // The base setup comes first, then the server and the sign-in. The HTML5 address expected
    // below carries user 42 and organisation 9, which appear in no course JSON, so a record built
    // before these calls could not produce it.
    void SetUp() override
    {
        apitest::RequestTest::SetUp();
        useServer("http://svc.example/app/", "");
        signIn();
    }

    static LumoCourseDetailsInfo details(const char* json) { return LumoCourseDetailsInfo(Json::parse(json)); }
};

TEST_F(CourseDetailsRecordTest, TheFieldsTakeTheirKeys)
{
    const auto course = details(R"({"courseId": 31, "title": "标题", "contents": "正文", "middleIcon": "m.png",
        "commentNum": 2, "tags": "t", "columnName": "栏目", "resTypeName": "音频", "resTypeId": "9",
        "targetResTypeId": 1, "resUrl": "http://r/a", "resName": "index", "pubTime": 1000, "modTime": 500,
        "appraiseNum": 3, "hasFavrited": true, "hasAppraised": 1, "hasReaded": "1", "shareUrl": "http://s",
        "description": "描述", "minDescription": "短", "courseComment": "点评", "downloadUrl": "http://d",
        "audioTime": 95, "courseShowFlag": "PNCR", "price2Str": "12.6", "libraryId": 8, "resId": 4,
        "resPackageUrl": "http://p", "ossState": 2, "smallIcon": "s.png", "rewardFlag": true, "appraiseFlag": true,
        "collectFlag": true, "readFlag": true, "collectNumber": 6, "obtainCoin": 7, "createDate": 400,
        "creator": {"nickName": "作者", "id": 70}})");
    EXPECT_EQ(course.courseId, Number(31));
    EXPECT_EQ(course.title, "标题");
    EXPECT_EQ(course.content, "正文");
    EXPECT_EQ(course.middleImageUrl, "m.png");
    EXPECT_EQ(course.commentNumber, Number(2));
    EXPECT_EQ(course.columnName, "栏目");
    EXPECT_EQ(course.originResourceTypeName, "音频");
    // The type arrives as the text "9" and is stored as a number.
    EXPECT_EQ(course.originResourceType, 9u);
    EXPECT_EQ(course.targetResourceType, 1u);
    EXPECT_EQ(course.resourceUrl, "http://r/a");
    // One key, resName, fills two fields: this one and resName itself.
    EXPECT_EQ(course.targetResourceName, "index");
    EXPECT_EQ(course.resName, "index");
    EXPECT_EQ(course.appraiseNumber, Number(3));
    // The three flags arrive in different forms, true for the favourite, the number 1 for the
    // appraisal and the text "1" for the read state, and all of them must count as true.
    EXPECT_TRUE(course.isCollected);
    EXPECT_TRUE(course.isAppraised);
    EXPECT_TRUE(course.isReaded);
    EXPECT_EQ(course.desc, "描述");
    EXPECT_EQ(course.minDesc, "短");
    EXPECT_EQ(course.remark, "点评");
    EXPECT_EQ(course.downloadUrl, "http://d");
    EXPECT_EQ(course.audioTime, Number(95));
    EXPECT_EQ(course.courseShowFlag, "PNCR");
    // The price passes through single precision before it is stored as a double. 12.6f widened to
    // double is not equal to 12.6, so comparing with the plain literal would fail.
    EXPECT_EQ(course.price, static_cast<double>(12.6f));
    EXPECT_EQ(course.libraryId, Number(8));
    EXPECT_EQ(course.ossState, 2);
    EXPECT_TRUE(course.hasReward && course.appraiseFlag && course.collectFlag && course.readFalg);
    EXPECT_EQ(course.collectNum, Number(6));
    EXPECT_EQ(course.rewardNumber, Number(7));
    EXPECT_EQ(course.createTimeStamp, Number(400));
    ASSERT_TRUE(course.user);
    EXPECT_EQ(course.user->nickName, "作者");
    // No key supplies this height: a record built from JSON starts with 0.1, whereas one restored
    // from an archive has 0.
    EXPECT_EQ(course.html5WebViewHeight, 0.1);
    EXPECT_FALSE(course.isDownloadedCourse);
    EXPECT_TRUE(course.isCanDownload());
    // The two date texts are derived from pubTime and createDate. Only their presence is checked
    // here, not their wording.
    EXPECT_FALSE(course.pubTimeStr.empty());
    EXPECT_FALSE(course.createTiemStr.empty());
}

TEST_F(CourseDetailsRecordTest, ShareFlagOneOrThreeMakesItShareable)
{
    struct Case {
        const char* what;
        Json flag;
        bool shareable;
    };
    // Only 1 and 3 make the course shareable. Any non-zero test would wrongly accept 2, and text
    // that is not a number counts as not shareable.
    const Case cases[] = {
        {"1", 1, true}, {"3", 3, true}, {"0", 0, false}, {"2", 2, false}, {"text", "分享", false},
        {"absent", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json json = {{"courseId", 1}};
        // Null in the table means that the key is left out, so that case tests a missing flag and
        // not a null one.
        if (!c.flag.is_null())
            json["shareFlag"] = c.flag;
        EXPECT_EQ(LumoCourseDetailsInfo(json).isCanShare, c.shareable);
    }
}

TEST_F(CourseDetailsRecordTest, PagesAndViewerAddresses)
{
    // Must stay alive and unchanged for the whole loop, because one table entry holds a pointer
    // into this string.
    const std::string html5 = "http://svc.example/app/basicCourse/htmlCourseShow?userId=42&orgId=9&courseId=31";
    struct Case {
        const char* what;
        const char* json;
        std::vector<std::string> pages;
        const char* address; // nullptr: none
    };
    // Page images are numbered from 1 and joined to resUrl, so a count of 2 gives 1.jpg and 2.jpg,
    // while a zero, negative or missing count gives none. Type 5 joins resUrl, resName and ".html"
    // into the viewer address. Type 8 ignores resUrl and uses the server address, and type 1 gets
    // neither pages nor an address.
    const Case cases[] = {
        {"three pages", R"({"courseId": 31, "resTypeId": 3, "resUrl": "http://r/d", "pages": 3})",
            {"http://r/d/1.jpg", "http://r/d/2.jpg", "http://r/d/3.jpg"}, nullptr},
        {"pages as digit text", R"({"courseId": 31, "resTypeId": 4, "resUrl": "http://r/d", "pages": "2"})",
            {"http://r/d/1.jpg", "http://r/d/2.jpg"}, nullptr},
        {"no pages", R"({"courseId": 31, "resTypeId": 3, "resUrl": "http://r/d", "pages": 0})", {}, nullptr},
        {"negative pages", R"({"courseId": 31, "resTypeId": 3, "resUrl": "http://r/d", "pages": -2})", {}, nullptr},
        {"a count past the limit", R"({"courseId": 31, "resTypeId": 3, "resUrl": "u", "pages": 2000000000})",
            {}, nullptr},
        {"pages absent", R"({"courseId": 31, "resTypeId": 3, "resUrl": "http://r/d"})", {}, nullptr},
        {"an HTML package", R"({"courseId": 31, "resTypeId": 5, "resUrl": "http://r/h", "resName": "index"})", {},
            "http://r/h/index.html"},
        {"an HTML5 page whatever its resUrl", R"({"courseId": 31, "resTypeId": 8, "resUrl": "http://r/x"})", {},
            html5.c_str()},
        {"a video has no page address", R"({"courseId": 31, "resTypeId": 1, "resUrl": "http://r/v"})", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto course = details(c.json);
        // The record keeps the count it was given, 2000000000, but builds addresses only up to the
        // limit, so a huge count cannot exhaust memory. The last address ends in 10000.jpg, and
        // the empty page list in that table row is not compared.
        if (course.targetResourcePages > LumoCourseDetailsInfo::kMaxResourcePages) {
            ASSERT_EQ(course.targetResourceUrls.size(), static_cast<std::size_t>(LumoCourseDetailsInfo::kMaxResourcePages));
            EXPECT_EQ(course.targetResourceUrls.back(), "u/10000.jpg");
        } else {
            EXPECT_EQ(course.targetResourceUrls, c.pages);
        }
        // No address means an absent string, which the test keeps apart from an address that is
        // merely empty.
        if (c.address)
            EXPECT_EQ(course.targetResourceUrl, c.address);
        else
            EXPECT_TRUE(course.targetResourceUrl.isAbsent());
    }
}

TEST_F(CourseDetailsRecordTest, TheHtml5AddressEncodesEachIdAsOneValue)
{
    // A course id text that would add its own query parts is read as its number.
    const auto course = details(R"({"courseId": "31&userId=1", "resTypeId": 8})");
    // The whole address is compared, so the id must come out as plain 31 and userId must appear
    // once, with the signed-in value 42.
    EXPECT_EQ(course.targetResourceUrl.str(),
        "http://svc.example/app/basicCourse/htmlCourseShow?userId=42&orgId=9&courseId=31");
}

TEST_F(CourseDetailsRecordTest, DerivedValuesAndNulls)
{
    struct Case {
        const char* what;
        const char* json;
        long long displayTime;
        const char* firstCompetency;
    };
    // The display time is pubTime, or modTime when pubTime is 0: 2000 wins over 1000, but 0 gives
    // way to 1000, and with neither key the result is 0. The first competency name comes from the
    // first entry even when it is empty; the next entry is not tried.
    const Case cases[] = {
        {"published", R"({"pubTime": 2000, "modTime": 1000})", 2000, ""},
        {"publication 0", R"({"pubTime": 0, "modTime": 1000})", 1000, ""},
        {"competencies", R"({"compyVoLs": [{"competencyName": "沟通"}, {"competencyName": "协作"}]})", 0, "沟通"},
        {"an empty first name", R"({"compyVoLs": [{"competencyName": ""}, {"competencyName": "协作"}]})", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto course = details(c.json);
        EXPECT_EQ(course.displayTimeStamp().integerValue(), c.displayTime);
        EXPECT_EQ(course.firstCompetencyName(), c.firstCompetency);
    }

    const auto nulls = details(R"({"title": null, "commentNum": null, "compyVoLs": null, "resUrl": null})");
    EXPECT_EQ(nulls.title, "");
    // Tells a null that was replaced by empty text from a key that was never there. The shareUrl
    // check below covers the other side.
    EXPECT_FALSE(nulls.title.isAbsent());
    // A null number becomes 0 and a null list becomes empty, so only missing keys leave a field
    // absent.
    EXPECT_EQ(nulls.commentNumber, Number(0));
    EXPECT_TRUE(nulls.competencyInfos.empty());
    EXPECT_TRUE(nulls.shareUrl.isAbsent()) << "an absent key stays absent";
}

TEST_F(CourseDetailsRecordTest, TheArchiveKeepsExactlyItsKeys)
{
    auto course = LumoCourseDetailsInfo::initWithDictionary(Json::parse(R"({"courseId": 31, "title": null,
        "contents": "正文", "resTypeId": 5, "targetResTypeId": 4, "resUrl": "http://r/d", "pages": 2,
        "resName": "n", "pubTime": 1000, "modTime": 500, "appraiseNum": 3, "commentNum": 1, "tags": "t",
        "columnName": "c", "resTypeName": "文档", "middleIcon": "m", "hasFavrited": true, "hasReaded": true,
        "shareFlag": 3, "shareUrl": "s", "description": "d", "minDescription": "短", "courseComment": "r",
        "downloadUrl": "u", "audioTime": 9, "courseShowFlag": "PNCR", "price2Str": "5", "libraryId": 8,
        "smallIcon": "s.png", "creator": {"nickName": "作者"}, "createDate": 400, "obtainCoin": 2,
        "compyVoLs": [{"competencyId": 7, "courseNum": 12}]})"));
    // Both values are set on the object, not read from JSON. The download flag belongs to the
    // archive and must come back; the activity list does not and must be gone after the round
    // trip.
    course->isDownloadedCourse = true;
    course->activityInfos.push_back(std::make_shared<LumoActivityManagerItemInfo>());

    // First pass: encode into a bare coder just to see which keys are written. The real round trip
    // through archived data follows separately.
    foundation::KeyedArchiver coder;
    course->encodeWithCoder(coder);
    std::vector<std::string> keys;
    for (const auto& [key, value] : coder.fields())
        keys.push_back(key);
    // Every key of the table is written (isAppraised false and title "" included), in order.
    EXPECT_EQ(keys, std::vector<std::string>(LumoCourseDetailsInfo::kArchiveKeys.begin(),
                        LumoCourseDetailsInfo::kArchiveKeys.end()));

    // Encodes to data and reads it back as a new object, so every value checked below must have
    // gone through the archive.
    const auto restored = foundation::KeyedUnarchiver::unarchiveObject<LumoCourseDetailsInfo>(
        foundation::KeyedArchiver::archivedData(foundation::Value(course)));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->courseId, Number(31));
    EXPECT_EQ(restored->title, "");
    EXPECT_EQ(restored->content, "正文");
    EXPECT_EQ(restored->originResourceType, 5u);
    // The original type 5 gives a viewer address and the record, whose target type is 4, also has
    // a page list. Both were derived when the JSON was read, and both come back from the archive.
    EXPECT_EQ(restored->targetResourceUrl, "http://r/d/n.html");
    EXPECT_EQ(restored->targetResourceType, 4u);
    EXPECT_EQ(restored->targetResourcePages, 2);
    EXPECT_EQ(restored->targetResourceUrls, (std::vector<std::string>{"http://r/d/1.jpg", "http://r/d/2.jpg"}));
    EXPECT_EQ(restored->publishTimestamp, Number(1000));
    EXPECT_TRUE(restored->isCollected);
    EXPECT_FALSE(restored->isAppraised);
    EXPECT_TRUE(restored->isReaded);
    EXPECT_TRUE(restored->isCanShare);
    EXPECT_TRUE(restored->isDownloadedCourse);
    EXPECT_EQ(restored->audioTime, Number(9));
    ASSERT_EQ(restored->competencyInfos.size(), 1u);
    // The nested competency records are archived along with the course, including their own course
    // count.
    EXPECT_EQ(restored->competencyInfos[0]->courseNumber, Number(12));
    // Nothing outside the archive survives, and nothing is derived again.
    EXPECT_TRUE(restored->minDesc.isAbsent());
    // The original price was 5. It is not in the archive, so the restored record has 0, which must
    // not be taken to mean that the course is free.
    EXPECT_EQ(restored->price, 0);
    EXPECT_TRUE(restored->courseShowFlag.isAbsent());
    EXPECT_TRUE(restored->activityInfos.empty());
    // The creator is not archived, so the user pointer is null after restoring and must be checked
    // before use.
    EXPECT_FALSE(restored->user);
    EXPECT_TRUE(restored->libraryId.isAbsent());
    EXPECT_TRUE(restored->modifyTimestamp.isAbsent());
    // The publication timestamp came back, yet its text did not: decoding reads stored keys and
    // does not repeat the formatting done when a record is built from JSON.
    EXPECT_TRUE(restored->pubTimeStr.isAbsent());
    // This is 0 and not 0.1, because the starting height belongs to building from JSON, not to
    // decoding.
    EXPECT_EQ(restored->html5WebViewHeight, 0);
}

} // namespace
