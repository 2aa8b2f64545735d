// The demo service answers from its data folder, says why it cannot start, and keeps the main
// run loop turning while a caller waits for a request.
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoServiceDates.h"

#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/net/Client.h"
#include "platform/net/Request.h"
#include "platform/net/FormEncoding.h"
#include "tests/support/AppTest.h"
#include "tests/support/fakeservice/FakeService.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>

using ::testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// Runs the demo service on the loopback address and checks it from outside, as a client of its
// HTTP answers. Tests that need small data write a folder with dataFolder(), start a service on
// it, ask through get() or the shared client, and compare the replies and the request log.
// Starting comes first, since the address the requests are built on is empty until the service
// listens. Waits run the main loop, because completions arrive there, and expected times come from
// the tests' own clock. Dates, cookie names and addresses are checked through static functions
// without a server.
class DemoServiceTest : public testsupport::AppTest {
protected:
    // A data folder with the routes given and a few answer files.
    fs::path dataFolder(const std::string& routes)
    {
        // May be called again within one test: existing folders are accepted and each stream
        // truncates its file, so a later call replaces the routes and leaves the same answers
        // beside them.
        const auto folder = home() / "data";
        fs::create_directories(folder / "answers");
        fs::create_directories(folder / "pictures" / "more");
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a service reads it.
        std::ofstream(folder / "routes.json") << routes;
        std::ofstream(folder / "answers" / "one.json") << R"({"page": 1})";
        std::ofstream(folder / "answers" / "two.json") << R"({"page": 2})";
        std::ofstream(folder / "answers" / "page.html") << "<p>hello</p>";
        std::ofstream(folder / "pictures" / "a.png") << "PNG-A";
        std::ofstream(folder / "pictures" / "more" / "b.jpg") << "JPG-B";
        return folder;
    }

    // Blocks until the response is there, so requests made one after another reach the log in that
    // order. It takes a full address, which callers build from baseUrl().
    static net::Response get(const std::string& url) { return net::Client::shared().sendAndWait(net::Request::get(url)); }
};

// Order and detail matter here. The third /list route has no query and catches what the two before
// it refuse, so it has to stay behind them. One path is written without its leading slash, and
// /page names no method, to show that both forms work.
const char* kRoutes = R"({
  "routes": [
    {"method": "GET", "path": "/list", "query": {"page": "1"}, "file": "answers/one.json"},
    {"method": "GET", "path": "list", "query": {"page": "2", "size": "10"}, "file": "answers/two.json"},
    {"method": "GET", "path": "/list", "json": {"page": "other"}},
    {"path": "/page", "file": "answers/page.html"},
    {"method": "POST", "path": "/busy", "text": "try later", "status": 503},
    {"method": "GET", "path": "/typed", "text": "{}", "type": "application/x-custom"}
  ],
  "folders": [{"path": "/pictures", "folder": "pictures"}]
})";

TEST_F(DemoServiceTest, AnswersTheRoutesOfItsDataFolder)
{
    // Port 0 lets the system pick a free port, so tests running side by side do not collide. The
    // real port is then known only through baseUrl().
    DemoService service(dataFolder(kRoutes));
    std::string error;
    ASSERT_TRUE(service.start("127.0.0.1", 0, &error)) << error;
    // The address ends with a slash, which is why the paths below start without one.
    EXPECT_THAT(service.baseUrl(), ::testing::MatchesRegex("http://127\\.0\\.0\\.1:[0-9]+/"));

    struct Case {
        const char* path;
        int status;
        const char* mimeType;
        // nullptr leaves the body unchecked, for the 404 answers whose wording is not fixed here.
        const char* body;
    };
    // A route's query must be met in full, in whatever order it is sent: size=10&page=2 fits the
    // second /list route, while page=2 alone lacks size and falls through to the third.
    const Case cases[] = {
        {"list?page=1", 200, "application/json", R"({"page": 1})"},
        {"list?size=10&page=2", 200, "application/json", R"({"page": 2})"},
        {"list?page=2", 200, "application/json", R"({"page":"other"})"}, // size missing: the fallback
        {"list", 200, "application/json", R"({"page":"other"})"},
        {"page", 200, "text/html", "<p>hello</p>"},
        {"typed", 200, "application/x-custom", "{}"},
        {"pictures/a.png", 200, "image/png", "PNG-A"},
        {"pictures/more/b.jpg", 200, "image/jpeg", "JPG-B"},
        {"pictures/c.png", 404, "text/plain", nullptr},
        {"busy", 404, "text/plain", nullptr}, // only POST has an answer
        {"elsewhere", 404, "text/plain", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto response = get(service.baseUrl() + c.path);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.mimeType(), c.mimeType);
        if (c.body) {
            EXPECT_EQ(response.body, c.body);
        }
    }
    // The same path answered 404 to GET above. With the method the route names it gives the
    // route's own status and text.
    const auto busy = net::Client::shared().sendAndWait(net::Request::post(service.baseUrl() + "busy", {}));
    EXPECT_EQ(busy.status, 503);
    EXPECT_EQ(busy.body, "try later");

    // Every request is in the log, in order.
    const auto requests = service.requests();
    // Eleven cases and the POST make twelve entries. Requests answered with 404 are logged too.
    ASSERT_EQ(requests.size(), std::size(cases) + 1);
    EXPECT_EQ(DemoService::describe(requests[1]), "GET /list?size=10&page=2");
    // The first four cases ask for /list. Counting ignores the query, and the path may be given
    // with or without its leading slash.
    EXPECT_EQ(service.count("/list"), 4u);
    EXPECT_EQ(service.count("list"), 4u);
}

TEST_F(DemoServiceTest, AFolderAnswersTheDrawnPicturesBesideTheStoredOnes)
{
    const auto data = dataFolder(kRoutes);
    const auto drawn = home() / "drawn";
    fs::create_directories(drawn / "pictures" / "more");
    std::ofstream(drawn / "pictures" / "c.png") << "PNG-C";
    std::ofstream(drawn / "pictures" / "more" / "d.png") << "PNG-D";
    // The second folder mirrors the layout of the first: pictures/more/d.png exists only under
    // drawn and is still found below the /pictures path of the routes.
    DemoService service(data, drawn);
    std::string error;
    ASSERT_TRUE(service.start("127.0.0.1", 0, &error)) << error;
    for (const auto& [path, body] : {std::pair{"pictures/a.png", "PNG-A"}, std::pair{"pictures/c.png", "PNG-C"},
             std::pair{"pictures/more/d.png", "PNG-D"}}) {
        SCOPED_TRACE(path);
        const auto response = get(service.baseUrl() + path);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.mimeType(), "image/png");
        EXPECT_EQ(response.body, body);
    }
    // The first service is done before the folder changes, and a second one is made because the
    // clash is looked for at the start.
    service.stop();

    // A picture both stored and drawn would answer with whichever came first.
    std::ofstream(drawn / "pictures" / "a.png") << "PNG-A drawn";
    DemoService both(data, drawn);
    // The error still holds what the first start left in it, so the next check depends on a
    // failing start writing its reason.
    EXPECT_FALSE(both.start("127.0.0.1", 0, &error));
    EXPECT_THAT(error, HasSubstr("a.png is both stored and drawn"));
}

TEST_F(DemoServiceTest, AnswersAddedInCodeReplaceThoseOfTheData)
{
    DemoService service(dataFolder(kRoutes));
    // Added before the start, so reading the data must not put its own /list routes back. The
    // request below carries page=1, which the first data route would match, and still gets the
    // replacement.
    service.on("GET", "/list", net::testing::Reply::text("replaced"));
    ASSERT_TRUE(service.start("127.0.0.1", 0));
    // Added while the service is already listening. The function builds its reply from the request
    // it receives, so page=3 comes back as "page 3".
    service.on("GET", "added", [](const net::testing::RecordedRequest& request) {
        return net::testing::Reply::text("page " + request.param("page"));
    });
    EXPECT_EQ(get(service.baseUrl() + "list?page=1").body, "replaced");
    EXPECT_EQ(get(service.baseUrl() + "added?page=3").body, "page 3");
    EXPECT_EQ(get(service.baseUrl() + "page").body, "<p>hello</p>") << "other routes stay";
}

TEST_F(DemoServiceTest, AnAnswerCanNameTheServicesOwnAddress)
{
    DemoService service(dataFolder(R"({"routes": [
        {"path": "/pages", "json": {"pictures": ["{{service}}/a.png", "{{service}}/b.png"]}}]})"));
    ASSERT_TRUE(service.start("127.0.0.1", 0));
    std::string base = service.baseUrl();
    // The mark stands for the address without its closing slash, since the data writes the slash
    // itself. Left in, the expected pictures would have two.
    base.pop_back();
    EXPECT_EQ(foundation::Json::parse(get(service.baseUrl() + "pages").body),
        foundation::Json({{"pictures", {base + "/a.png", base + "/b.png"}}}));
}

TEST_F(DemoServiceTest, DatesAreFilledFromTheWalksClockAsTheAnswerLeaves)
{
    // The /dates marks sit in JSON and the /page marks in plain HTML. In JSON a time that fills a
    // whole quoted string loses its quotes with the mark, while in text the digits are simply put
    // in place.
    DemoService service(dataFolder(R"({"routes": [
        {"path": "/dates", "json": {"now": "{{time:now}}", "earlier": "{{time:-1d-2h}}", "morning": "{{time:-1d 09:30}}",
                                    "text": "{{date:+2d}}（{{weekday:+2d}}）9:00，{{year:now}}年度"}},
        {"path": "/page", "text": "<p>{{date:-1d}} {{time:now}}</p>", "type": "text/html"}]})"));
    ASSERT_TRUE(service.start("127.0.0.1", 0));
    // The tests' clock starts at 2026-01-01 00:00 UTC, 08:00 in China.
    const auto start = static_cast<long long>(foundation::Clock::now() * 1000);
    // The literal moments and dates below hold only for this start, so the test ends here if the
    // clock begins elsewhere.
    ASSERT_EQ(start, 1767225600000);
    const auto dates = foundation::Json::parse(get(service.baseUrl() + "dates").body);
    EXPECT_EQ(dates["now"], start) << "a quoted time is a number";
    // Offsets add up: one day and two hours are 26 hours, or 93,600,000 ms before the start.
    EXPECT_EQ(dates["earlier"], start - (24 + 2) * 3600 * 1000LL);
    // The day is moved first and the clock time then set on it in China's time: 1 January back to
    // 31 December, then 09:30, which is 22.5 hours before the start.
    EXPECT_EQ(dates["morning"], 1767144600000) << "2025-12-31 09:30 in China";
    // Two days after 1 January 2026 is 3 January, a Saturday. Month and day carry no leading
    // zeros.
    EXPECT_EQ(dates["text"], "1月3日（周六）9:00，2026年度");
    EXPECT_EQ(get(service.baseUrl() + "page").body, "<p>12月31日 1767225600000</p>");

    // An hour later the same answer is an hour younger.
    foundation::RunLoop::main().runFor(3600);
    EXPECT_EQ(foundation::Json::parse(get(service.baseUrl() + "dates").body)["now"], start + 3600 * 1000LL);
}

TEST_F(DemoServiceTest, WhatTheWalkPostsShowsInTheLaterAnswers)
{
    // The data gives the state before anything is posted, and the POST routes have fixed replies.
    // What the test looks at is how a later list differs from its route. Lists with one old entry
    // make a new one show by its place and by the count.
    DemoService service(dataFolder(R"({"routes": [
        {"method": "POST", "path": "/task/saveFormBySysFormType", "json": {"flag": true, "msg": "发送成功！"}},
        {"method": "POST", "path": "/task/getSendTaskItemsByType", "query": {"page": "1"},
         "json": {"flag": true, "result": [{"taskItemId": 9300, "taskItemUserId": 9301, "state": 1}]}},
        {"method": "POST", "path": "/task/getSendTaskItemsByType", "json": {"flag": true, "result": []}},
        {"method": "POST", "path": "/task/itemUser/recall", "json": {"flag": true, "msg": "撤回成功"}},
        {"method": "POST", "path": "/task/publishComment", "json": {"flag": true}},
        {"method": "GET", "path": "/newBasicCourse/getCommentLs", "json": {"flag": true, "totalCount": 1,
         "result": [{"commentId": 1, "commentRemark": "older"}]}},
        {"method": "POST", "path": "/task/userTaskSignIn", "json": {"flag": true, "msg": "签到成功"}},
        {"method": "POST", "path": "/task/queryTaskSignHistorys", "json": {"flag": true, "result": [{"id": 501}]}},
        {"method": "GET", "path": "/awardActivityManage/getAwardResult",
         "json": {"flag": true, "result": {"awardResultId": 880031, "productName": "蓝牙耳机"}}},
        {"method": "POST", "path": "/awardActivityManage/checkAwardResult", "json": {"flag": true, "result": true}},
        {"method": "GET", "path": "/awardActivityManage/getAwardHistory",
         "json": {"flag": true, "result": [{"awardName": "雨伞"}]}},
        {"method": "POST", "path": "/task/saveTaskItemForm", "json": {"flag": true}},
        {"method": "POST", "path": "/task/postTaskItem", "json": {"flag": true}},
        {"method": "GET", "path": "/task/getTasks", "json": {"flag": true, "result": [
         {"taskId": 9101, "taskItemFinishedCount": 1, "taskItemCount": 3},
         {"taskId": 9102, "taskItemFinishedCount": 1, "taskItemCount": 2}]}},
        {"method": "POST", "path": "/exam/submitExamWithQuestions", "json": {"flag": true}},
        {"method": "GET", "path": "/exam/findLatestQuestionsByActivityId", "json": {"flag": true, "result": [
         {"examResultId": 58801, "examQuestionVo": {"examQuestionOptionVos": [
          {"id": 1, "result": "", "answerCount": 6}, {"id": 2, "result": "", "answerCount": 14}]}},
         {"examResultId": 58802, "examQuestionVo": {"examQuestionOptionVos": [{"id": 2, "result": ""}]}}]}}]})"));
    ASSERT_TRUE(service.start("127.0.0.1", 0));
    // Sends a JSON body and returns the parsed reply, so the same helper serves posts made for
    // their effect and lists that are fetched by POST.
    auto post = [&](const std::string& path, const foundation::Json& body) {
        return foundation::Json::parse(
            net::Client::shared().sendAndWait(net::Request::post(service.baseUrl() + path, net::Body::json(body))).body);
    };
    // The stamps below must equal this moment exactly, so nothing after this line may move the
    // clock on.
    const auto at = static_cast<long long>(foundation::Clock::now() * 1000);

    // The first field repeats the report's title and the second holds its content. The list's
    // itemDesc is expected from the second, and the two receivers' names are joined with a comma
    // in the order sent.
    post("task/saveFormBySysFormType",
        {{"objType", 18}, {"taskItemObjName", "1月1日日报"},
            {"containers", {{{"field", {{"label", "标题"}, {"defaultValue", "1月1日日报"}}}},
                               {{"field", {{"label", "今日工作"}, {"defaultValue", "巡店两家。"}}}}}},
            {"feedbackUsers", {{{"userId", 1031}, {"realName", "王建国"}}, {{"userId", 1045}, {"realName", "赵敏"}}}}});
    // Names the stored report by its ids. Its state goes from 1 in the data to 4 in the list,
    // while the report just sent keeps state 1.
    post("task/itemUser/recall", {{"taskItemId", 9300}, {"taskItemUserId", 9301}});
    const auto sent = post("task/getSendTaskItemsByType?page=1", foundation::Json::object())["result"];
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["feedbackUsernames"], "王建国,赵敏");
    EXPECT_EQ(sent[0]["itemDesc"], "巡店两家。");
    EXPECT_EQ(sent[0]["type"], 18);
    EXPECT_EQ(sent[0]["sendTime"], at);
    EXPECT_EQ(sent[0]["state"], 1);
    EXPECT_EQ(sent[1]["state"], 4) << "the recalled report reads as recalled";
    // Page 2 is answered by the route without a query, whose empty list stays empty: the new
    // report belongs to the first page only.
    EXPECT_TRUE(post("task/getSendTaskItemsByType?page=2", foundation::Json::object())["result"].empty());

    // The comment is tied to objType 9 and objId 9201. The lists below ask for that object and
    // then for 9202, whose answer comes from the same route but must not change.
    post("task/publishComment", {{"objType", 9}, {"objId", 9201}, {"parentId", 0}, {"remark", "辛苦了"}});
    const auto comments = foundation::Json::parse(get(service.baseUrl() + "newBasicCourse/getCommentLs?objType=9&objId=9201&pageNum=1").body);
    ASSERT_EQ(comments["result"].size(), 2u);
    EXPECT_EQ(comments["result"][0]["commentRemark"], "辛苦了");
    EXPECT_EQ(comments["result"][0]["userName"], "林晓雨");
    EXPECT_EQ(comments["result"][0]["createTime"], at);
    EXPECT_THAT(comments["result"][0]["userPhotoURL"].get<std::string>(), ::testing::StartsWith("http://127.0.0.1:"));
    // The total grows with the list, from 1 in the data to 2.
    EXPECT_EQ(comments["totalCount"], 2);
    const auto hottest = foundation::Json::parse(
        get(service.baseUrl() + "newBasicCourse/getCommentLs?objType=9&objId=9201&commentType=2&pageNum=1").body);
    // With commentType=2 the same two comments come in the other order, so the new one is looked
    // for at index 1.
    ASSERT_EQ(hottest["result"].size(), 2u);
    EXPECT_EQ(hottest["result"][1]["commentRemark"], "辛苦了") << "among the hottest, unpraised, last";
    EXPECT_EQ(foundation::Json::parse(get(service.baseUrl() + "newBasicCourse/getCommentLs?objType=9&objId=9202&pageNum=1")
                  .body)["result"].size(),
        1u) << "another object's comments stay as they are";

    // Only the place is posted. The time and the name of the sign-in are added by the service, the
    // name from the hour in China: in UTC the clock shows midnight, which would not be an early
    // shift's hour.
    post("task/userTaskSignIn", {{"address", "上海市黄浦区人民大道120号"}, {"location", "121.47,31.23"}});
    const auto history = post("task/queryTaskSignHistorys?page=1&pageSize=5", foundation::Json::object())["result"];
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0]["address"], "上海市黄浦区人民大道120号");
    EXPECT_EQ(history[0]["taskSignTime"], at);
    EXPECT_EQ(history[0]["taskSignName"], "早班签到") << "08:00 in China";
    EXPECT_EQ(history[1]["id"], 501);

    get(service.baseUrl() + "awardActivityManage/getAwardResult?activityId=7001");
    post("awardActivityManage/checkAwardResult?userId=1001&orgId=8&awardResultId=880031",
        {{"awardResultId", "880031"}, {"activityName", "每日登录抽奖"}});
    const auto awards = foundation::Json::parse(get(service.baseUrl() + "awardActivityManage/getAwardHistory?pageNum=1").body)["result"];
    ASSERT_EQ(awards.size(), 2u) << "the prize drawn and confirmed comes first";
    EXPECT_EQ(awards[0]["awardName"], "蓝牙耳机");
    EXPECT_EQ(awards[0]["displayName"], "每日登录抽奖");
    EXPECT_EQ(awards[0]["dateTime"], at);
    EXPECT_EQ(awards[1]["awardName"], "雨伞");
    EXPECT_EQ(foundation::Json::parse(get(service.baseUrl() + "awardActivityManage/getAwardHistory?pageNum=2").body)["result"].size(),
        1u) << "only the first page has it";

    // Item 3013 is saved twice and counts once; with 3012 that makes two, and 1 + 2 = 3. Task 9102
    // also starts at 1 and gets two items, but stops at its taskItemCount of 2.
    post("task/saveTaskItemForm", {{"taskId", 9101}, {"taskItemId", 3013}});
    post("task/saveTaskItemForm", {{"taskId", 9101}, {"taskItemId", 3013}});
    post("task/postTaskItem", {{"id", 3012}, {"taskId", 9101}});
    post("task/postTaskItem", {{"id", 4012}, {"taskId", 9102}});
    post("task/postTaskItem", {{"id", 4013}, {"taskId", 9102}});
    const auto tasks = foundation::Json::parse(get(service.baseUrl() + "task/getTasks?state=1&page=1").body)["result"];
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0]["taskItemFinishedCount"], 3) << "the two items done count once each beside the one done before";
    EXPECT_EQ(tasks[1]["taskItemFinishedCount"], 2) << "never more than the task has";

    const std::string latest = "exam/findLatestQuestionsByActivityId?activityId=8801";
    // Read before the vote, so the "2" found afterwards is known to come from the post and not
    // from the data.
    EXPECT_EQ(foundation::Json::parse(get(service.baseUrl() + latest).body)["result"][0]["examQuestionVo"]
                                     ["examQuestionOptionVos"][1]["result"],
        "") << "nothing chosen yet";
    // The vote names attempt 58801 and option 2. Attempt 58802 holds an option with the same id,
    // so a match on the option alone would mark both.
    post("exam/submitExamWithQuestions?examResultId=58801&operType=1",
        {{"examQuestionParams", {{{"examResultId", 58801}, {"optionIds", {2}}, {"userAnswer", {2}}}}}});
    const auto voted = foundation::Json::parse(get(service.baseUrl() + latest).body)["result"];
    const auto& options = voted[0]["examQuestionVo"]["examQuestionOptionVos"];
    EXPECT_EQ(options[0]["result"], "");
    EXPECT_EQ(options[1]["result"], "2") << "the option voted for is the user's";
    EXPECT_EQ(options[1]["answerCount"], 14) << "the counts are the service's";
    EXPECT_EQ(voted[1]["examQuestionVo"]["examQuestionOptionVos"][0]["result"], "") << "another attempt stays as it is";
}

TEST(DemoServiceDatesTest, AnExpressionNamesAMomentOrSaysWhatIsWrong)
{
    // The clock value is in seconds and moments are in milliseconds, hence the three more digits
    // in the results.
    const double now = 1767225600; // 2026-01-01 08:00 in China
    EXPECT_EQ(DemoServiceDates::moment("now", now), 1767225600000);
    EXPECT_EQ(DemoServiceDates::moment("+30m", now), 1767225600000 + 30 * 60 * 1000);
    // +0d keeps the day and sets the time: midnight in China is eight hours before 08:00, so
    // 28,800,000 ms less than now.
    EXPECT_EQ(DemoServiceDates::moment("+0d 00:00", now), 1767196800000) << "midnight in China";
    EXPECT_EQ(DemoServiceDates::moment("+1d 23:59", now), 1767196800000 + (24 * 3600 + 23 * 3600 + 59 * 60) * 1000LL);
    // Guards the choice of day. Counting back from the UTC date would give 31 December, one day
    // too early; the expected moment is 09:30 on 1 January, 1.5 hours after the base time.
    EXPECT_EQ(DemoServiceDates::moment("-1d 09:30", now + 17 * 3600), 1767231000000)
        << "at 01:00 on 2 January in China (still 1 January in UTC) yesterday is 1 January";
    struct Case {
        const char* expression;
        const char* why;
    };
    // One input for each way an expression can fail. A clock time goes with a day offset only,
    // needs two-digit hours and ends at 23:59, so -2h 09:00, -1d 9:00 and -1d 24:00 are refused
    // for different reasons.
    const Case faulty[] = {{"", "no offset"}, {"3d", "starts with + or -"}, {"-d", "needs a number"},
        {"-3", "needs its unit"}, {"-3w", "unknown unit w"}, {"-2h 09:00", "days only"}, {"-1d 9:00", "HH:MM"},
        {"-1d 24:00", "no such time"}};
    for (const Case& c : faulty) {
        // Fresh for each case, so a reason left from the one before cannot satisfy the check.
        std::string why;
        EXPECT_FALSE(DemoServiceDates::moment(c.expression, now, &why)) << c.expression;
        EXPECT_THAT(why, HasSubstr(c.why)) << c.expression;
    }
    // The good time mark and {{service}} are passed over, and the result quotes the faulty mark
    // together with its reason. Without a fault there is no value.
    EXPECT_EQ(DemoServiceDates::fault(R"({"a": "{{time:-1d}}", "b": "{{service}}/x", "c": "{{date:-1x}}"})"),
        "{{date:-1x}}: unknown unit x");
    EXPECT_EQ(DemoServiceDates::fault(R"({"a": "{{time:-1d}}"})"), std::nullopt);
    // Filling does not report errors: a mark it cannot read goes out as written. Faults are
    // therefore caught earlier, when the service starts.
    EXPECT_EQ(DemoServiceDates::fill("{{time:-1q}} {{other}}", now), "{{time:-1q}} {{other}}")
        << "what is not a date mark stays";
}

TEST(DemoServiceCookies, OnlyTheNamesOfACookieFieldShowSorted)
{
    // Values never appear in the result, names with an empty value do, and the space after a
    // semicolon is optional.
    EXPECT_EQ(DemoService::cookieNames("token=secret-value; b=2;a=1; empty="), "a, b, empty, token");
    EXPECT_EQ(DemoService::cookieNames(""), "");
    // An empty piece and a piece without a name are dropped, leaving c.
    EXPECT_EQ(DemoService::cookieNames("; =x; c=3"), "c");
}

TEST_F(DemoServiceTest, AFaultyDataFolderStopsTheStartWithItsReason)
{
    struct Case {
        const char* routes; // nullptr: no routes file
        const char* reason;
    };
    // Reasons are matched as parts of the message. Routes are counted from 1, so in the case with
    // two routes the missing file of /b is reported as route 2, although route 1 is in order.
    const Case cases[] = {
        {nullptr, "cannot read"},
        {"[not json", "not a JSON object"},
        {R"({"routes": {"path": "/a"}})", "are lists"},
        {R"({"routes": [{"file": "answers/one.json"}]})", "route 1: no path"},
        {R"({"routes": [{"path": "/a", "json": 1}, {"path": "/b", "file": "answers/missing.json"}]})",
            "route 2: cannot read"},
        {R"({"routes": [{"path": "/a"}]})", "route 1: no answer"},
        {R"({"folders": [{"path": "/p", "folder": "missing"}]})", "no folder"},
        {R"({"routes": [{"path": "/a", "json": {"at": "{{time:-3x}}"}}]})", "route 1: a faulty date {{time:-3x}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routes ? c.routes : "(no routes file)");
        // The folder is the same in every round and its routes are overwritten. For the nullptr
        // case the file is written empty and then removed, because an empty file is a different
        // fault from a missing one.
        const auto folder = dataFolder(c.routes ? c.routes : "");
        if (!c.routes)
            fs::remove(folder / "routes.json");
        DemoService service(folder);
        std::string error;
        EXPECT_FALSE(service.start("127.0.0.1", 0, &error));
        // The message has a common opening and the case's own reason. After a failed start there
        // is no address, which callers can test for.
        EXPECT_THAT(error, HasSubstr("the demo data cannot be read"));
        EXPECT_THAT(error, HasSubstr(c.reason));
        EXPECT_EQ(service.baseUrl(), "");
    }
}

TEST_F(DemoServiceTest, APortAnotherServerHoldsGivesAClearError)
{
    // Listens on its port until the end of the test, so the service below asks for one that is
    // certainly taken.
    testsupport::FakeService holder;
    DemoService service(dataFolder(kRoutes));
    std::string error;
    EXPECT_FALSE(service.start("127.0.0.1", holder.port(), &error));
    EXPECT_THAT(error, HasSubstr("cannot listen on 127.0.0.1:" + std::to_string(holder.port())));
    EXPECT_THAT(error, HasSubstr("Address already in use"));
    EXPECT_EQ(service.baseUrl(), "");
}

TEST_F(DemoServiceTest, WaitingForARequestKeepsTheMainLoopTurning)
{
    DemoService service(dataFolder(kRoutes));
    ASSERT_TRUE(service.start("127.0.0.1", 0));
    // The request only goes out when the loop runs the task, and its completion comes back on
    // the loop: a wait that blocked the loop would see neither.
    std::string answered;
    foundation::RunLoop::main().post([&] {
        net::Client::shared().send(
            net::Request::get(service.baseUrl() + "list?page=1"), [&](const net::Response& response) { answered = response.body; });
    });
    // Returns once the log has one request for the path, or gives up after 10 seconds. The
    // request's arrival does not mean its answer is back, so the next line waits for that
    // separately.
    EXPECT_TRUE(service.waitForRequest("/list", 1, 10));
    EXPECT_TRUE(runUntil([&] { return !answered.empty(); }, 10));
    EXPECT_EQ(answered, R"({"page": 1})");

    // The number is the total since the start, not of new requests: the one above counts, so 2
    // asks for one more. The wait has to run out, hence the short limit.
    EXPECT_FALSE(service.waitForRequest("/list", 2, 0.2)) << "no second request came";
}

TEST_F(DemoServiceTest, AHeldAnswerComesWhenLetGoOrWhenTheServiceStops)
{
    DemoService service(dataFolder(kRoutes));
    ASSERT_TRUE(service.start("127.0.0.1", 0));
    // Sets up the answer for the path and returns a handle. The request is received and logged at
    // once, but its reply stays back until letGo().
    const auto hold = service.holdAnswer("GET", "/held", net::testing::Reply::text("at last"));
    std::string answered;
    net::Client::shared().send(
        net::Request::get(service.baseUrl() + "held"), [&](const net::Response& response) { answered = response.body; });
    ASSERT_TRUE(service.waitForRequest("/held", 1, 10));
    // Held on purpose: the client's request is not work on its way, and no answer comes.
    EXPECT_TRUE(runUntil([] { return foundation::Activity::busy().empty(); }, 10));
    // Checked after the loop has gone idle, so an answer that had slipped through would have been
    // delivered by now.
    EXPECT_TRUE(answered.empty());
    hold->letGo();
    EXPECT_TRUE(runUntil([&] { return !answered.empty(); }, 10));
    EXPECT_EQ(answered, "at last");

    // A hold nobody lets go does not keep the service from stopping.
    service.holdAnswer("GET", "/forgotten", net::testing::Reply::text("late"));
    bool finished = false;
    net::Client::shared().send(
        net::Request::get(service.baseUrl() + "forgotten"), [&](const net::Response&) { finished = true; });
    // Makes sure the request is already held when the service stops; stopping earlier would test a
    // refused connection instead.
    ASSERT_TRUE(service.waitForRequest("/forgotten", 1, 10));
    service.stop();
    // Only the completion counts here. What the response holds after the stop is left open.
    EXPECT_TRUE(runUntil([&] { return finished; }, 10));
}

TEST_F(DemoServiceTest, TheShippedDemoDataAnswersTheGallery)
{
    DemoService service(DEMO_DATA_DIR);
    std::string error;
    ASSERT_TRUE(service.start("127.0.0.1", 0, &error)) << error;
    const auto first = get(service.baseUrl() + "search/searchMorestCommentNum?pageNum=1");
    EXPECT_EQ(first.status, 200);
    EXPECT_THAT(first.body, HasSubstr("安全生产法规解读"));
    // A page past the end gives an empty list and not the first page again, so a list that loads
    // further pages comes to an end.
    EXPECT_THAT(get(service.baseUrl() + "search/searchMorestCommentNum?pageNum=2").body, HasSubstr(R"("result":[])"));
    // The recommend pages are named by the full address the client reached the service at.
    EXPECT_THAT(get(service.baseUrl() + "newSvcconf/firstPage").body,
        HasSubstr("\"" + service.baseUrl() + "demo/pictures/recommend-1.png\""));
    EXPECT_EQ(get(service.baseUrl() + "demo/pages/notice").mimeType(), "text/html");
    for (int number = 1; number <= 3; ++number) {
        const auto picture = get(service.baseUrl() + "demo/pictures/banner-" + std::to_string(number) + ".png");
        const auto image = graphics::Image::decode(picture.body);
        EXPECT_EQ(image.pixelWidth(), 750) << number;
        EXPECT_EQ(image.pixelHeight(), 295) << number;
    }
    // Every picture the data names, stored or drawn at build time, is there and reads as one; so
    // is every video, stored or made at build time, served as a video.
    const std::regex named(R"(demo/[A-Za-z0-9_./-]+\.(png|jpg))");
    const std::regex namedVideo(R"(demo/[A-Za-z0-9_./-]+\.mp4)");
    // Sets, so a file named in several answers is asked for once.
    std::set<std::string> pictures;
    std::set<std::string> videos;
    for (const auto& file : fs::recursive_directory_iterator(DEMO_DATA_DIR)) {
        const auto extension = file.path().extension();
        if (!file.is_regular_file() || (extension != ".json" && extension != ".html"))
            continue;
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), named); match != std::sregex_iterator(); ++match)
            pictures.insert(match->str());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), namedVideo); match != std::sregex_iterator();
             ++match)
            videos.insert(match->str());
    }
    // Without a lower bound the loop below would pass on an empty set, for example if the pattern
    // or the folder no longer fitted. The named law video does the same for the videos.
    EXPECT_GT(pictures.size(), 40u);
    for (const std::string& picture : pictures) {
        SCOPED_TRACE(picture);
        const auto response = get(service.baseUrl() + picture);
        EXPECT_EQ(response.status, 200);
        // Status 200 alone would let a broken file through, so the body has to decode to an image
        // with a width.
        EXPECT_GT(graphics::Image::decode(response.body).pixelWidth(), 0);
    }
    EXPECT_THAT(videos, ::testing::Contains("demo/videos/law.mp4"));
    for (const std::string& video : videos) {
        SCOPED_TRACE(video);
        const auto response = get(service.baseUrl() + video);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.mimeType(), "video/mp4");
        // An MP4 opens with its file-type box.
        EXPECT_EQ(response.body.substr(std::min<std::size_t>(4, response.body.size()), 4), "ftyp");
    }
}

TEST(DemoServiceAddressTest, ReadsHostAndPortOfAPlainAddress)
{
    struct Case {
        const char* url;
        std::optional<DemoService::Address> address;
    };
    // The port must be written out and fit 16 bits, so 99999 is refused, and so are an address
    // without a port, one without a host and any scheme but http. A path behind the port is
    // accepted and ignored.
    const Case cases[] = {
        {"http://127.0.0.1:18080/", DemoService::Address{"127.0.0.1", 18080}},
        {"http://localhost:8080", DemoService::Address{"localhost", 8080}},
        {"http://10.0.0.2:80/api/v1/", DemoService::Address{"10.0.0.2", 80}},
        {"http://127.0.0.1/", std::nullopt},
        {"https://127.0.0.1:18080/", std::nullopt},
        {"http://127.0.0.1:port/", std::nullopt},
        {"http://127.0.0.1:99999/", std::nullopt},
        {"http://:18080/", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto address = DemoService::parseAddress(c.url);
        // Ends the test on a mismatch, so that inside the branch both addresses are known to hold
        // a value before they are read.
        ASSERT_EQ(address.has_value(), c.address.has_value());
        if (address) {
            EXPECT_EQ(address->host, c.address->host);
            EXPECT_EQ(address->port, c.address->port);
        }
    }
}

} // namespace
