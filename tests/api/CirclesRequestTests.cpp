// The circle requests: every operation's method, path, query and body as the service receives
// them, the conditional keys, values put into address templates, the two picture uploads, and
// answers and refusals passed on to the caller.
#include "tests/api/RequestTest.h"

#include "api/LumoCirclesRequestManager.h"

#include "platform/net/Url.h"

#include <gmock/gmock.h>

#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace apitest {
namespace {

using foundation::Json;
using foundation::Value;
using testsupport::Reply;
using R = LumoCirclesRequestManager;

using Pairs = QueryPairs;

// One value holding what an address must not take raw: space, "/", "?", "&", "=", "%" and CJK.
const std::string kOdd = "a b/c?d&e=f%20圈子";

// A default Value holds nothing, while the next one is a list without items. The requests must
// treat both alike and leave the key out, so the rows below use the two in turn.
const Value kNoList;
const Value kEmptyList = Value::Array{};
// These lists hold different values, so one sent under another's key shows in the body: pictures
// go to imgURLs, invitees to inviteeUserIds, removed users to removeInvitee and courses to
// attachCourses.
const Value kPictures = Value::Array{"p/1.png", "p/2.png"};
const Value kInvitees = Value::Array{7, 8};
const Value kRemoved = Value::Array{3};
// A list of dictionaries, which must arrive as JSON objects in an array: [{"courseId": 11}].
const Value kCourses = Value::Array{Value::Dictionary{{"courseId", 11}}};

class CirclesRequestTest : public RequestTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first. It empties the shared login result and the first-page
        // configuration, so a sign-in made before it would be wiped and the rows would lose their
        // user 42 and organisation 9.
        RequestTest::SetUp();
        signIn();
        // Holds a space, a slash and a plus, which a query does not carry unchanged unless they
        // are escaped. The row for the cases in a group expects exactly this text back as
        // XAuthToken.
        LoginResultInfo::sharedLoginResult()->authToken = "auth 1/2+3";
    }
};

TEST_F(CirclesRequestTest, OperationsSendWhatTheirRowsSay)
{
    // A row says what its body must be by which of the two optionals it fills: form for an encoded
    // form, json for a JSON document, neither for a GET without a body. An empty form, Pairs{}, is
    // still a filled optional and differs from leaving it out.
    struct Case {
        std::string label;
        std::string path;
        Send send;
        std::string method;
        Pairs query;
        // Both default to nothing, so rows for GET can end at the query. Rows with a JSON body
        // have to write {} for the form first to reach the next field.
        std::optional<Pairs> form = {};
        std::optional<Json> json = {};
    };
    // Shared by the paged lists that add the user. They are asked for page 2, so a page number
    // that was ignored and left at 1 would show. The size 10 is not an argument of those calls;
    // the row that passes 100 itself uses another operation.
    const Pairs userPage2 = {{"page", "2"}, {"pageSize", "10"}, {"userId", "42"}};
    const Pairs justUser = {{"userId", "42"}};
    // Ids are expected where each operation puts them, and this varies. Join sends groupId and
    // userId in both the address and the form, quit in the form alone, and praising a topic in the
    // address with an empty form. Some names do not match their path either: the invited topics
    // use the reply list's path, and the participated ones use subjectByInviteUser.
    const std::vector<Case> cases = {
        // Topic lists, the user's circles, categories and search.
        {"recommended", "community/listRecommendedSubjects",
            [](auto s, auto f) { R::getCirclesRecommendedSubjectsWithSuccess(s, f); }, "GET", justUser},
        {"hot", "community/listAllHotSubjects", [](auto s, auto f) { R::getCirclesHotSubjectsWithPageNumber(2, s, f); },
            "GET", userPage2},
        {"new", "community/listAllNewSubjects", [](auto s, auto f) { R::getCirclesNewSubjectsWithPageNumber(2, s, f); },
            "GET", userPage2},
        {"top groups", "community/myTopGroups", [](auto s, auto f) { R::getCirclesMyGroupsWithSuccess(s, f); }, "GET",
            justUser},
        {"all my groups, page size given", "community/myAllGroups",
            [](auto s, auto f) { R::getCirclesAllMyGroupsWithPageNumber(3, 100, s, f); }, "GET",
            {{"page", "3"}, {"pageSize", "100"}, {"userId", "42"}}},
        {"favourited", "community/myFavoritedSubjects",
            [](auto s, auto f) { R::getCirclesMyFavoritedSubjectsWithPageNumber(2, s, f); }, "GET", userPage2},
        {"group categories", "community/groupCategories",
            [](auto s, auto f) { R::getCirclesGroupCategoriesWithSuccess(s, f); }, "GET", justUser},
        {"subject categories", "community/subjectCategories",
            [](auto s, auto f) { R::getCirclesSubjectCategoriesWithSuccess(s, f); }, "GET", justUser},
        {"search", "community/search", [](auto s, auto f) { R::getCirclesSearchWithSearchKey(kOdd, 1, s, f); }, "GET",
            {{"page", "1"}, {"pageSize", "10"}, {"searchKey", kOdd}}},
        {"search subject, id 0", "community/searchSubject",
            [](auto s, auto f) { R::searchsubjectWithSearchKey("圈", 1, 2, 0, s, f); }, "GET",
            {{"page", "1"}, {"pageSize", "10"}, {"searchFlag", "2"}, {"searchKey", "圈"}}},
        {"search subject, id 12", "community/searchSubject",
            [](auto s, auto f) { R::searchsubjectWithSearchKey("圈", 1, 2, 12, s, f); }, "GET",
            {{"page", "1"}, {"pageSize", "10"}, {"searchFlag", "2"}, {"searchId", "12"}, {"searchKey", "圈"}}},
        {"attended", "community/myAttendedSubjects",
            [](auto s, auto f) { R::getCirclesMyAttendedSubjectsWithPageNumber(2, s, f); }, "GET", userPage2},
        {"posted", "community/myPostedSubjects",
            [](auto s, auto f) { R::getCirclesMyPostedSubjectsWithPageNumber(2, s, f); }, "GET", userPage2},
        {"replies", "community/myReplySubjects",
            [](auto s, auto f) { R::getCirclesMyReplySubjectsWithPageNumber(2, s, f); }, "GET", userPage2},
        {"invited: the reply list's request", "community/myReplySubjects",
            [](auto s, auto f) { R::getCirclesMyInviteUserSubjectWithPageNumber(2, s, f); }, "GET", userPage2},
        {"participated: the invited topics", "community/subjectByInviteUser",
            [](auto s, auto f) { R::getCirclesMyParticipatedSubjectsWithPageNumber(2, s, f); }, "GET", userPage2},
        {"groups of category", "community/queryGroupsOfCategory",
            [](auto s, auto f) { R::getCirclesQueryGroupsOfCategoryWithCategoryId("c-3", 1, s, f); }, "GET",
            {{"categoryId", "c-3"}, {"page", "1"}, {"pageSize", "10"}}},
        {"available groups", "community/queryAvailableGroups",
            [](auto s, auto f) { R::getCirclesQueryAvailableGroupsWithPageNumber(1, s, f); }, "GET",
            {{"orgId", "9"}, {"page", "1"}, {"pageSize", "10"}}},
        {"brief of group", "community/briefOfGroup",
            [](auto s, auto f) { R::getCommunityBriefOfGroupWithDisGroup(15, s, f); }, "GET",
            {{"disGrpId", "15"}, {"userId", "42"}}},

        // Circle groups.
        {"new group: nested form", "discussGroup",
            [](auto s, auto f) { R::postGroupDiscussGroupWithCategroyId(4, "读书 会", "a&b", "i/1.png", s, f); }, "POST",
            {},
            Pairs{{"disGrp[categroyId]", "4"}, {"disGrp[groupDesc]", "a&b"}, {"disGrp[groupName]", "读书 会"},
                {"disGrp[iconURL]", "i/1.png"}, {"userId", "42"}}},
        {"join", "discussGroup/join", [](auto s, auto f) { R::postGroupJoinWithGroupId(15, s, f); }, "POST",
            {{"groupId", "15"}, {"userId", "42"}}, Pairs{{"groupId", "15"}, {"userId", "42"}}},
        {"join, odd id", "discussGroup/join", [](auto s, auto f) { R::postGroupJoinWithGroupId(kOdd, s, f); }, "POST",
            {{"groupId", kOdd}, {"userId", "42"}}, Pairs{{"groupId", kOdd}, {"userId", "42"}}},
        {"quit", "discussGroup/quit", [](auto s, auto f) { R::postGroupQuitWithGroupId(15, s, f); }, "POST", {},
            Pairs{{"groupId", "15"}, {"userId", "42"}}},
        {"my available list", "discussGroup/myAvailableList.action",
            [](auto s, auto f) { R::postGroupMyAvailableListWithPageNumber(2, s, f); }, "POST", {}, userPage2},
        {"my list", "discussGroup/myList", [](auto s, auto f) { R::getGroupMyListWithPageNumber(2, s, f); }, "GET",
            userPage2},
        {"groups by category", "discussGroup/listGroupsByCategory",
            [](auto s, auto f) { R::postGroupByCategoryWithCategoryId(3, 1, s, f); }, "POST", {},
            Pairs{{"categoryId", "3"}, {"page", "1"}, {"pageSize", "10"}}},
        {"subjects of group", "discussGroup/subjectsOfGroup",
            [](auto s, auto f) { R::getGroupSubjectsOfGroupWithDisGrpId(15, "hot", 2, s, f); }, "GET",
            {{"disGrpId", "15"}, {"page", "2"}, {"pageSize", "10"}, {"sortBy", "hot"}}},

        // Posting and changing topics and votes.
        {"post topic, everything", "discussGroup/postSubject",
            [](auto s, auto f) {
                // The arguments run group, title, content, category, pictures, anonymous flag,
                // invitees, courses. The group and the user must end up in the address and not in
                // the body, while the anonymous flag arrives as the number 1.
                R::postGroupPostSubjectWithDisGrpId(15, "T", "C", 3, kPictures, 1, kInvitees, kCourses, s, f);
            },
            "POST", {{"disGrpId", "15"}, {"userId", "42"}}, {},
            Json{{"content", "C"}, {"categoryId", 3}, {"anonymousFlag", 1}, {"title", "T"},
                {"imgURLs", {"p/1.png", "p/2.png"}}, {"inviteeUserIds", {7, 8}},
                {"attachCourses", Json::array({{{"courseId", 11}}})}}},
        {"post topic, no lists and no title", "discussGroup/postSubject",
            [](auto s, auto f) {
                // The title here is an unset value, so its key is left out. The anonymous flag 0
                // is different: it is a real value and stays in the body.
                R::postGroupPostSubjectWithDisGrpId(15, {}, "C", 3, kNoList, 0, kEmptyList, kEmptyList, s, f);
            },
            "POST", {{"disGrpId", "15"}, {"userId", "42"}}, {},
            Json{{"content", "C"}, {"categoryId", 3}, {"anonymousFlag", 0}}},
        {"post topic, empty title is given, odd group", "discussGroup/postSubject",
            [](auto s, auto f) {
                // Swaps the two kinds of absent list against the row above: pictures are now the
                // empty list, invitees and courses the unset one. Between them the two rows try
                // each list argument both ways. The title is given this time, though empty, so its
                // key is expected.
                R::postGroupPostSubjectWithDisGrpId(kOdd, "", "C", 3, kEmptyList, 0, kNoList, kNoList, s, f);
            },
            "POST", {{"disGrpId", kOdd}, {"userId", "42"}}, {},
            Json{{"content", "C"}, {"categoryId", 3}, {"anonymousFlag", 0}, {"title", ""}}},
        {"update topic, everything", "discussGroup/updateSubject",
            [](auto s, auto f) {
                // The order of arguments is not that of posting a topic: pictures come before the
                // category here, and the removed users stand between invitees and courses. The
                // category 3 is a plain number in the body, while the removed user 3 is the list
                // [3], so swapping them would show.
                R::postSubjectUpdateSubjectWithSubject(
                    70, "T", "C", kPictures, 3, 1, kInvitees, kRemoved, kCourses, s, f);
            },
            "POST", {{"subjectId", "70"}, {"userId", "42"}}, {},
            Json{{"content", "C"}, {"categoryId", 3}, {"anonymousFlag", 1}, {"title", "T"},
                {"imgURLs", {"p/1.png", "p/2.png"}}, {"removeInvitee", {3}}, {"inviteeUserIds", {7, 8}},
                {"attachCourses", Json::array({{{"courseId", 11}}})}}},
        {"update topic, no lists, odd topic", "discussGroup/updateSubject",
            [](auto s, auto f) {
                // The removed users are passed as an empty list and must drop out like the other
                // lists. The topic id fills the address, where it has to arrive as one subjectId
                // and leave userId untouched.
                R::postSubjectUpdateSubjectWithSubject(
                    kOdd, {}, "C", kEmptyList, 3, 0, kNoList, kEmptyList, kNoList, s, f);
            },
            "POST", {{"subjectId", kOdd}, {"userId", "42"}}, {},
            Json{{"content", "C"}, {"categoryId", 3}, {"anonymousFlag", 0}}},
        {"vote, number 3 and picture", "discussGroup/postVoteSubject",
            [](auto s, auto f) {
                // The 2 is the vote type and the 3 after it the vote number; different values keep
                // the two from passing for each other. With a picture and a number above zero,
                // both imgURL and voteNum are expected in the body.
                R::posttVoteSubjectWithDisGrpId(15, "V", "v.png", 2, 3, Value::Array{"x", "y"}, "2024-05-01", s, f);
            },
            "POST", {{"disGrpId", "15"}, {"userId", "42"}}, {},
            Json{{"title", "V"}, {"voteType", 2}, {"voteItems", {"x", "y"}}, {"endTime", "2024-05-01"},
                {"imgURL", "v.png"}, {"voteNum", 3}}},
        {"vote, number 0, no picture", "discussGroup/postVoteSubject",
            [](auto s, auto f) {
                // A vote number of 0 means the voteNum key is left out, not sent as 0. This
                // differs from the anonymous flag of a topic, where 0 is sent.
                R::posttVoteSubjectWithDisGrpId(15, "V", {}, 1, 0, Value::Array{"x"}, "2024-05-01", s, f);
            },
            "POST", {{"disGrpId", "15"}, {"userId", "42"}}, {},
            Json{{"title", "V"}, {"voteType", 1}, {"voteItems", {"x"}}, {"endTime", "2024-05-01"}}},
        {"vote, number -1, odd group", "discussGroup/postVoteSubject",
            [](auto s, auto f) {
                // A negative number is dropped in the same way as 0, so of the three values tried,
                // 3, 0 and -1, only the 3 reaches the service.
                R::posttVoteSubjectWithDisGrpId(kOdd, "V", {}, 1, -1, Value::Array{"x"}, "2024-05-01", s, f);
            },
            "POST", {{"disGrpId", kOdd}, {"userId", "42"}}, {},
            Json{{"title", "V"}, {"voteType", 1}, {"voteItems", {"x"}}, {"endTime", "2024-05-01"}}},
        {"delete topic", "discussGroup/deleteSubject",
            [](auto s, auto f) { R::getSubjectDeleteSubjectWithSubjectId(70, s, f); }, "GET",
            {{"subjectId", "70"}, {"userId", "42"}}},
        {"finish object: all in the address", "discussGroup/finishObject",
            [](auto s, auto f) { R::postDiscussFinishObjectWithObjId(70, 2, s, f); }, "POST",
            {{"userId", "42"}, {"orgId", "9"}, {"objId", "70"}, {"objType", "2"}}, {}, Json::object()},
        {"finish object, odd id", "discussGroup/finishObject",
            [](auto s, auto f) { R::postDiscussFinishObjectWithObjId(kOdd, 2, s, f); }, "POST",
            {{"userId", "42"}, {"orgId", "9"}, {"objId", kOdd}, {"objType", "2"}}, {}, Json::object()},

        // One topic.
        {"detail", "discussSubject/detail", [](auto s, auto f) { R::getSubjectDetailWithSubjectId(70, s, f); }, "GET",
            {{"subjectId", "70"}}},
        {"comments, order 1", "discussSubject/commentsOfSubjectV2",
            [](auto s, auto f) { R::GetSubjectCommentsWithSubjectId(70, 1, 1, s, f); }, "GET",
            {{"orderType", "01"}, {"page", "1"}, {"pageSize", "10"}, {"subjectId", "70"}}},
        {"comments, order 2", "discussSubject/commentsOfSubjectV2",
            [](auto s, auto f) { R::GetSubjectCommentsWithSubjectId(70, 2, 1, s, f); }, "GET",
            {{"orderType", "02"}, {"page", "1"}, {"pageSize", "10"}, {"subjectId", "70"}}},
        {"comments, order 0", "discussSubject/commentsOfSubjectV2",
            [](auto s, auto f) { R::GetSubjectCommentsWithSubjectId(70, 0, 1, s, f); }, "GET",
            {{"orderType", "02"}, {"page", "1"}, {"pageSize", "10"}, {"subjectId", "70"}}},
        {"comment without target", "discussSubject/postComment",
            [](auto s, auto f) { R::postSubjectPostCommentWithSubjectId(7, {}, "C", kEmptyList, 0, kNoList, s, f); },
            "POST", {{"subjectId", "7"}}, {}, Json{{"userId", 42}, {"content", "C"}, {"anonymousFlag", 0}}},
        {"comment on target 9 with pictures", "discussSubject/postComment",
            [](auto s, auto f) { R::postSubjectPostCommentWithSubjectId(7, 9, "C", kPictures, 1, kCourses, s, f); },
            "POST", {{"subjectId", "7"}, {"targetId", "9"}}, {},
            Json{{"userId", 42}, {"content", "C"}, {"anonymousFlag", 1}, {"imgURLs", {"p/1.png", "p/2.png"}},
                {"attachCourses", Json::array({{{"courseId", 11}}})}}},
        {"comment, odd topic and target", "discussSubject/postComment",
            [](auto s, auto f) {
                // Topic and target are both put into the address, so each has to be escaped by
                // itself. If one were not, its "&d" would start a new pair and the decoded query
                // would no longer hold exactly two.
                R::postSubjectPostCommentWithSubjectId(kOdd, kOdd, "C", kNoList, 0, kNoList, s, f);
            },
            "POST", {{"subjectId", kOdd}, {"targetId", kOdd}}, {},
            Json{{"userId", 42}, {"content", "C"}, {"anonymousFlag", 0}}},
        {"favourite", "discussSubject/favoriteSubject",
            [](auto s, auto f) { R::postSubjectFavoriteSubjectWithSubjectId(70, s, f); }, "POST", {},
            Pairs{{"subjectId", "70"}, {"userId", "42"}}},
        {"unfavourite", "discussSubject/unfavoriteSubject",
            [](auto s, auto f) { R::postSubjectUnFavoriteSubjectWithSubjectId(70, s, f); }, "POST", {},
            Pairs{{"subjectId", "70"}, {"userId", "42"}}},
        {"clear favourites", "discussSubject/clearFavoritedSubjects",
            [](auto s, auto f) { R::postSubjectClearFavoriteSubjectWithSuccess(s, f); }, "POST", {}, justUser},
        {"praise topic: ids in the address, empty body", "discussSubject/postAwesomeToSubjectV2",
            [](auto s, auto f) { R::postSubjectAwesomeToSubjectWithSubjectId(70, s, f); }, "POST",
            {{"subjectId", "70"}, {"userId", "42"}}, Pairs{}},
        {"praise topic, odd id", "discussSubject/postAwesomeToSubjectV2",
            [](auto s, auto f) { R::postSubjectAwesomeToSubjectWithSubjectId(kOdd, s, f); }, "POST",
            {{"subjectId", kOdd}, {"userId", "42"}}, Pairs{}},
        {"praise comment", "discussSubject/postAwesomeToComment",
            [](auto s, auto f) { R::postSubjectAwesomeToCommentWithSubjectId(70, 701, s, f); }, "POST", {},
            Pairs{{"commentId", "701"}, {"subjectId", "70"}, {"userId", "42"}}},
        {"praise list", "discussSubject/awesomeUserOfSubject",
            [](auto s, auto f) { R::GetSubjectPariseListWithSubjectId(70, 2, s, f); }, "GET",
            {{"page", "2"}, {"pageSize", "10"}, {"subjectId", "70"}}},
        {"colleagues", "discussSubject/getColleagueListInGroup",
            [](auto s, auto f) { R::getColleagueListInGroupWithGroupId(15, "王 &", s, f); }, "GET",
            {{"groupId", "15"}, {"search", "王 &"}}},

        // Cases: the organisation id is an argument.
        {"latest cases", "discussCase/lastest", [](auto s, auto f) { R::getCaseOfLastestWithOrgId(77, 5, s, f); },
            "GET", {{"count", "5"}, {"orgId", "77"}}},
        {"case count", "discussCase/totalCount", [](auto s, auto f) { R::getCaseTotalCountWithOrgId(77, s, f); }, "GET",
            {{"orgId", "77"}}},
        {"case list", "discussCase/list", [](auto s, auto f) { R::getCaseListWithOrgId(77, 2, s, f); }, "GET",
            {{"orgId", "77"}, {"page", "2"}, {"pageSize", "10"}}},
        {"case detail", "discussCase/detail", [](auto s, auto f) { R::getCaseDetailWithOrgId(77, 31, s, f); }, "GET",
            {{"caseId", "31"}, {"orgId", "77"}}},
        {"case winners", "discussCase/winnersOfCase", [](auto s, auto f) { R::getCaseOfWinnersWithOrgId(77, 4, s, f); },
            "GET", {{"caseNo", "4"}, {"orgId", "77"}}},
        {"case winner comments", "discussCase/winnerCommentsOfCase",
            [](auto s, auto f) { R::getCaseOfWinnerCommentsWithOrgId(77, 31, s, f); }, "GET",
            {{"caseId", "31"}, {"orgId", "77"}}},
        {"case comments: no page size", "discussCase/commentsOfCase",
            [](auto s, auto f) { R::getCaseOfCommentsWithPageNumber(2, 31, s, f); }, "GET",
            {{"caseId", "31"}, {"page", "2"}}},
        {"case comment", "discussCase/postComment",
            [](auto s, auto f) { R::postCaseOfPostCommentsWithCaseId(31, "好", s, f); }, "POST",
            {{"caseId", "31"}, {"userId", "42"}}, {}, Json{{"userId", 42}, {"content", "好"}}},
        {"case comment, odd case", "discussCase/postComment",
            [](auto s, auto f) { R::postCaseOfPostCommentsWithCaseId(kOdd, "好", s, f); }, "POST",
            {{"caseId", kOdd}, {"userId", "42"}}, {}, Json{{"userId", 42}, {"content", "好"}}},
        {"cases in group: the session's token in the query", "discussCase/listCasesInGroup",
            [](auto s, auto f) { R::getCaseOfInGroupListWithGroupId(15, 1, s, f); }, "GET",
            {{"XAuthToken", "auth 1/2+3"}, {"groupId", "15"}, {"orgId", "9"}, {"page", "1"}, {"pageSize", "10"}}},
    };

    // One answer serves all the rows, since the operations are meant to hand it on without looking
    // at its shape.
    const Json answer = {{"flag", true}, {"result", {{"list", Json::array({1, 2})}}}};
    // The trace adds the row's label to each failure in the pass, which is needed because many
    // rows share a path. The checks are EXPECTs, so one wrong row does not hide the ones after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto request = sent(c.path, c.send, answer);
        EXPECT_EQ(request.method, c.method);
        // Compares decoded pairs, not the raw text, so the rows can state plain values such as
        // "a&b" however they were escaped. The comparison is of the full query: a user id sent
        // where the row has none is a failure.
        EXPECT_EQ(decodedPairs(request.query), c.query);
        const auto type = request.headers.value("Content-Type");
        // Asks whether a form is expected, not whether it has pairs. For Pairs{} the branch still
        // runs and requires the form content type together with a body that decodes to nothing.
        if (c.form) {
            // Only the start is compared, because a content type may go on with parameters such as
            // a charset.
            EXPECT_THAT(type, testing::StartsWith("application/x-www-form-urlencoded"));
            EXPECT_EQ(decodedPairs(request.body), *c.form);
        } else if (c.json) {
            // Json::object() counts as an expected body too: finishing an object must send an
            // empty JSON object, although all its values are in the address.
            EXPECT_THAT(type, testing::StartsWith("application/json"));
            EXPECT_EQ(request.json(), *c.json);
        } else {
            // Guards the table as well as the request: a POST row added without a form or a JSON
            // body fails here instead of passing with its body unchecked.
            EXPECT_EQ(request.method, "GET");
            EXPECT_TRUE(request.body.empty());
        }
    }
}

TEST_F(CirclesRequestTest, AnAddressMissingOneOfItsValuesIsNotSent)
{
    // Each call leaves out the id that its address cannot do without, as an unset value or as an
    // explicit null. The comment call does pass target 9, but its topic is missing. A missing
    // target alone is allowed and only drops targetId, as a row of the table above shows.
    const std::vector<Send> sends = {
        [](auto s, auto f) { R::postGroupJoinWithGroupId({}, s, f); },
        [](auto s, auto f) { R::postSubjectPostCommentWithSubjectId({}, 9, "C", kNoList, 0, kNoList, s, f); },
        [](auto s, auto f) { R::postSubjectAwesomeToSubjectWithSubjectId(Value::null(), s, f); },
        [](auto s, auto f) { R::postCaseOfPostCommentsWithCaseId({}, "C", s, f); },
        [](auto s, auto f) {
            R::postSubjectUpdateSubjectWithSubject({}, "T", "C", kNoList, 3, 0, kNoList, kNoList, kNoList, s, f);
        },
    };
    for (const auto& send : sends)
        expectSendsNothing(send);

    // Signed out, with no first page: no user or organisation for the address.
    LoginResultInfo::sharedLoginResult()->userId.reset();
    // The organisation in these addresses comes from the first-page configuration, so clearing the
    // user alone would leave it known.
    LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
    // The group 15 is given, so the missing user is what holds this request back: the address
    // needs both disGrpId and userId.
    expectSendsNothing([](auto s, auto f) {
        R::postGroupPostSubjectWithDisGrpId(15, "T", "C", 3, kNoList, 0, kNoList, kNoList, s, f);
    });
    expectSendsNothing([](auto s, auto f) {
        R::posttVoteSubjectWithDisGrpId(15, "V", {}, 1, 0, Value::Array{"x"}, "2024-05-01", s, f);
    });
    // This address takes the user and the organisation besides the two arguments, and neither is
    // known now.
    expectSendsNothing([](auto s, auto f) { R::postDiscussFinishObjectWithObjId(70, 2, s, f); });
}

TEST_F(CirclesRequestTest, SignedOutListsLeaveTheUserAndTokenOut)
{
    // The set-up has signed in, so the whole login result is cleared, not just the user id: the
    // token must be gone too for the second request.
    LoginResultInfo::sharedLoginResult()->copyInfoWithLoginResultInfo(nullptr);
    LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
    // The user is an ordinary query parameter here, so without one the request still goes out and
    // only loses that key. This is the opposite of the addresses in the test above, where a
    // missing user stops the request.
    EXPECT_EQ(decodedPairs(sent("community/listAllHotSubjects", [](auto s, auto f) {
        R::getCirclesHotSubjectsWithPageNumber(1, s, f);
    }).query),
        (Pairs{{"page", "1"}, {"pageSize", "10"}}));
    // Signed in, this request carries five parameters. The token and the organisation drop out
    // together and leave the three that come from the call and the fixed page size.
    EXPECT_EQ(decodedPairs(sent("discussCase/listCasesInGroup", [](auto s, auto f) {
        R::getCaseOfInGroupListWithGroupId(15, 1, s, f);
    }).query),
        (Pairs{{"groupId", "15"}, {"page", "1"}, {"pageSize", "10"}}));
}

// A photo whose best JPEG is far above the upload limit, so the limit has to be met.
graphics::Image noisyPhoto()
{
    // A fixed seed, and a generator whose sequence the standard defines, so the picture has the
    // same pixels on each run and its size cannot make the test pass or fail by chance.
    std::mt19937 random(11);
    // Four bytes for each pixel: 1280 x 960 x 4 = 4,915,200 bytes.
    std::vector<std::uint8_t> rgba(1280u * 960u * 4u);
    // Each fourth byte is the alpha and is set to 255, so the picture is opaque. The others take
    // the low byte of a random number; such noise has no smooth areas for JPEG to compress, which
    // keeps the file large.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(random());
    return graphics::Image::fromRgba(1280, 960, rgba);
}

TEST_F(CirclesRequestTest, PicturesGoUpAsJpegWithinTheLimitLabelledPng)
{
    const auto photo = noisyPhoto();
    // The test means nothing unless this holds. If the photo already fitted, the size check at the
    // end would pass without the upload having reduced anything, so the test stops here.
    ASSERT_GT(photo.jpegData(1).size(), LumoNetworkRequest::kImageMaxBytes);

    struct Case {
        std::string path;
        Send send;
        // The text expected in the form part called "name". It is fixed by the operation and not
        // passed by the caller: "text" for one upload, "community" for the other.
        std::string name;
    };
    // The lambdas hold the photo by reference. That works because they are called in the loop
    // below, while the photo is still alive.
    const std::vector<Case> cases = {
        {"sys/uploadImage", [&](auto s, auto f) { R::postUploadImageWithImage(photo, s, f); }, "text"},
        {"sys/uploadFile", [&](auto s, auto f) { R::UploadFileWithFile(photo, s, f); }, "community"},
    };
    // The answer's result is the stored picture's address, passed on as it came.
    const Json answer = {{"flag", true}, {"result", "https://files.example/c/1.jpg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto request = sent(c.path, c.send, answer);
        EXPECT_EQ(request.method, "POST");
        EXPECT_TRUE(request.query.empty());
        // An ASSERT, because the lines below index both parts and would read past the end if one
        // were missing. The order is checked too: the name comes first, the file second.
        ASSERT_EQ(request.parts.size(), 2u);
        EXPECT_EQ(request.parts[0].name, "name");
        EXPECT_EQ(request.parts[0].data, c.name);
        const auto& file = request.parts[1];
        EXPECT_EQ(file.name, "file");
        // The file name is the bare word "png", without a dot or a stem. It and the content type
        // are fixed labels and say nothing about the bytes, which are JPEG.
        EXPECT_EQ(file.fileName, "png");
        EXPECT_EQ(file.contentType, "image/png");
        // FF D8 is the marker that opens a JPEG file, so the format is read from the data itself
        // and not from the labels.
        EXPECT_TRUE(file.data.starts_with("\xFF\xD8")) << "JPEG bytes";
        // The limit itself is allowed: a file of exactly kImageMaxBytes passes.
        EXPECT_LE(file.data.size(), LumoNetworkRequest::kImageMaxBytes);
    }
}

TEST_F(CirclesRequestTest, ARefusalReachesFailureWithoutAnError)
{
    // The reply arrives normally and refuses through its flag, so this is not a transfer that
    // failed.
    service.on("POST", "discussGroup/join", Reply::json({{"flag", false}, {"msg", "圈子已解散"}}));
    Outcome outcome;
    R::postGroupJoinWithGroupId(15, outcome.success(), outcome.failure());
    // Keeps the loop running a little after the first callback, so the counts below also show that
    // success is not called as well and failure not twice.
    finish(outcome);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
    // Code 0 is how a caller tells a refusal from a transfer or decoding error, which carries a
    // code of its own.
    EXPECT_EQ(outcome.error.code, 0);
}

} // namespace
} // namespace apitest
