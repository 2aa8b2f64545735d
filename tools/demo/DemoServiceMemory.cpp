/*
 * Remembers what posted requests carry and works it into later answers. keep sorts a POST by its
 * path into the containers; amend picks successful answers by path, parses them, puts kept rows
 * among theirs or changes fields in them, and writes the body back only when something may have
 * changed. Prizes go the other way round: amend notes one from the draw's answer, and keep needs
 * it when the confirmation is posted. The containers and the id counter are guarded by mutex_,
 * which markChosen locks for itself, so it must be called without the lock held.
 */
#include "tools/demo/DemoServiceMemory.h"

#include "platform/foundation/values/JsonReader.h"

#include <algorithm>
#include <cmath>

using foundation::Json;
using net::testing::RecordedRequest;
using net::testing::Reply;

namespace {

constexpr const char* kSavePath = "/task/saveFormBySysFormType";
constexpr const char* kSentPath = "/task/getSendTaskItemsByType";
constexpr const char* kRecallPath = "/task/itemUser/recall";
constexpr const char* kReportCommentPath = "/task/publishComment";
constexpr const char* kCourseCommentPath = "/basicCourse/publishComment";
constexpr const char* kCommentsPath = "/newBasicCourse/getCommentLs";
constexpr const char* kTopicCommentPath = "/discussSubject/postComment";
constexpr const char* kTopicCommentsPath = "/discussSubject/commentsOfSubjectV2";
constexpr const char* kClockInPath = "/task/userTaskSignIn";
constexpr const char* kClockInsPath = "/task/queryTaskSignHistorys";
constexpr const char* kDrawPath = "/awardActivityManage/getAwardResult";
constexpr const char* kConfirmPath = "/awardActivityManage/checkAwardResult";
constexpr const char* kAwardHistoryPath = "/awardActivityManage/getAwardHistory";
constexpr const char* kFormItemPath = "/task/saveTaskItemForm";
constexpr const char* kFeedbackItemPath = "/task/postTaskItem";
constexpr const char* kTasksPath = "/task/getTasks";
constexpr const char* kSubmitPath = "/exam/submitExamWithQuestions";
constexpr const char* kLatestPath = "/exam/findLatestQuestionsByActivityId";
// The ids of what the walk posts start here, clear of the demo data's.
constexpr long long kFirstReportId = 9900;
constexpr long long kFirstCommentId = 99000;
// Each id adds the shared counter next_, so ids of one kind may have gaps but do not repeat.
constexpr long long kFirstClockInId = 990;

// A text or number member as text ("" when absent), and as a number (0 when absent).
std::string textOf(const Json& object, const char* key) { return foundation::JsonReader(object)[key].stringValue(); }
long long numberOf(const Json& object, const char* key) { return foundation::JsonReader(object)[key].integerValue(); }

// The first text a person typed into a report's fields, other than its title.
std::string firstTyped(const Json& value, const std::string& title)
{
    // An object's own four members are tried in this order before its inner values are searched.
    // Texts under other keys are never taken: of {"name": "a", "value": "b"} the result is "b". A
    // text equal to the title is passed over and the search goes on.
    if (value.is_object()) {
        for (const char* key : {"value", "fieldValue", "content", "defaultValue"}) {
            const std::string text = textOf(value, key);
            if (!text.empty() && text != title)
                return text;
        }
        for (const auto& [key, inner] : value.items())
            if (auto text = firstTyped(inner, title); !text.empty())
                return text;
    } else if (value.is_array()) {
        for (const auto& inner : value)
            if (auto text = firstTyped(inner, title); !text.empty())
                return text;
    }
    return {};
}

// A request without the parameter counts as one for the first page. The parameter's name is passed
// in because the lists differ: "page" in some, "pageNum" in others.
bool firstPage(const RecordedRequest& request, const char* name)
{
    const std::string page = request.param(name);
    return page.empty() || page == "1";
}

} // namespace

// The branches exclude each other, so a request is kept under one heading at most; paths not named
// here leave everything as it was.
void DemoServiceMemory::keep(const RecordedRequest& request, double now)
{
    if (request.method != "POST")
        return;
    const auto& path = request.path;
    const Json body = request.json();
    const auto at = static_cast<long long>(std::floor(now * 1000));
    // Held to the end, as the branches change the containers and next_ together.
    std::lock_guard lock(mutex_);

    if (path == kSavePath) {
        // The report takes three ids in a row, so reports are ten apart: with next_ at 1 they are
        // 9910, 9911 and 9912, and a report posted right after starts at 9920.
        const long long id = kFirstReportId + 10 * next_++;
        std::string names;
        if (const auto users = body.find("feedbackUsers"); users != body.end() && users->is_array())
            for (const auto& user : *users) {
                std::string name = textOf(user, "realName");
                // The user name stands in for a missing real name. Someone with neither is left
                // out, so that no empty place appears between the commas.
                if (name.empty())
                    name = textOf(user, "userName");
                if (!name.empty())
                    names += (names.empty() ? "" : ",") + name;
            }
        const std::string title = textOf(body, "taskItemObjName");
        std::string typed = firstTyped(body.value("containers", Json::array()), title);
        // Put in front, so reports_ runs from newest to oldest, the order in which amend writes it
        // out. When nothing was typed, the title serves as the description.
        reports_.insert(reports_.begin(),
            Json{{"taskItemId", id}, {"taskItemUserId", id + 1}, {"objId", id + 2}, {"feedbackUsernames", names},
                {"sendTime", at}, {"type", numberOf(body, "objType")}, {"state", 1}, {"commentState", 1},
                {"itemDesc", typed.empty() ? title : typed}});
    } else if (path == kRecallPath) {
        // Kept as text and compared as text with the same member of the rows in amend. It can name
        // a row of the demo data as well as a report kept above, whose taskItemUserId is its id +
        // 1.
        if (const std::string item = textOf(body, "taskItemUserId"); !item.empty())
            recalled_.insert(item);
    } else if (path == kReportCommentPath || path == kCourseCommentPath) {
        // A reply to another comment is not kept, as the rows added later are top-level ones with
        // parentId 0. An absent parentId reads as 0 and so passes.
        if (numberOf(body, "parentId") != 0)
            return;
        const long long id = kFirstCommentId + next_++;
        // Appended, unlike the reports: comments_ runs from oldest to newest and amend walks it
        // backwards. Both posting paths file under the one list path, and objId with objType tells
        // the objects apart.
        comments_.push_back({kCommentsPath, textOf(body, "objId"), textOf(body, "objType"),
            Json{{"commentId", id}, {"parentId", 0}, {"userId", kUserId}, {"userName", kUserName},
                {"userPhotoURL", kUserPhoto}, {"userSex", 2}, {"level", kUserLevel}, {"commentRemark", textOf(body, "remark")},
                {"createTime", at}, {"hits", 0}, {"hasAppraised", false}, {"anonymousFlag", 0}}});
    } else if (path == kTopicCommentPath) {
        // A post that names a target is not kept. The subject and target come from the request's
        // parameters, the text from its body.
        if (!request.param("targetId").empty())
            return;
        const long long id = kFirstCommentId + next_++;
        comments_.push_back({kTopicCommentsPath, request.param("subjectId"), "",
            Json{{"commentId", id}, {"userId", kUserId}, {"userName", kUserName}, {"userPhotoURL", kUserPhoto},
                {"commentRemark", textOf(body, "content")}, {"createTime", at},
                {"anonymousFlag", numberOf(body, "anonymousFlag")}, {"hits", 0}, {"hasAppraised", false}, {"level", kUserLevel},
                {"userSex", 2}, {"comtReplyLs", Json::array()}}});
    } else if (path == kClockInPath) {
        // The demo's three clock-ins of the day: until noon, until six, the evening's
        // (workbench/defines.json).
        const long long chinaHour = ((at / 1000 + 8 * 3600) % (24 * 3600)) / 3600;
        // Noon belongs to the second span and 18:00 to the third: at 04:30 UTC the sum is 16200 +
        // 28800 = 45000 s, hour 12, so "午班签到".
        const char* name = chinaHour < 12 ? "早班签到" : chinaHour < 18 ? "午班签到" : "晚班签到";
        clockIns_.insert(clockIns_.begin(),
            Json{{"id", kFirstClockInId + next_++}, {"realName", kUserName}, {"taskSignTime", at}, {"state", 1},
                {"taskSignName", name}, {"address", textOf(body, "address")}});
    } else if (path == kFormItemPath || path == kFeedbackItemPath) {
        const std::string task = textOf(body, "taskId");
        // The two posts carry the item's id under different names.
        const std::string item = textOf(body, path == kFormItemPath ? "taskItemId" : "id");
        // A set holds the items, so one posted twice counts once in amend.
        if (!task.empty() && !item.empty())
            doneItems_[task].insert(item);
    } else if (path == kSubmitPath) {
        // The options chosen in the attempt, for its latest result.
        auto& chosen = chosen_[request.param("examResultId")];
        // The attempt's entry above exists by now even if no option follows; markChosen then still
        // finds the attempt and clears the choice on its options.
        if (const auto answers = body.find("examQuestionParams"); answers != body.end() && answers->is_array())
            for (const auto& answer : *answers)
                if (const auto ids = answer.find("optionIds"); ids != answer.end() && ids->is_array())
                    for (const auto& id : *ids)
                        chosen.insert(foundation::JsonReader(id).stringValue());
    } else if (path == kConfirmPath) {
        // The id is taken from the parameters first and from the body otherwise.
        std::string drawn = request.param("awardResultId");
        if (drawn.empty())
            drawn = textOf(body, "awardResultId");
        // The prize is known only if amend has already seen the draw's answer with this id;
        // without it the confirmation adds nothing to the history.
        if (const auto prize = prizes_.find(drawn); prize != prizes_.end())
            awards_.insert(awards_.begin(),
                Json{{"awardName", prize->second}, {"displayName", textOf(body, "activityName")}, {"dateTime", at}});
    }
}

// Works on a parsed copy, so each early return hands back the body exactly as it came.
Reply DemoServiceMemory::amend(const RecordedRequest& request, Reply reply)
{
    const auto& path = request.path;
    if (reply.status != 200
        || (path != kSentPath && path != kCommentsPath && path != kTopicCommentsPath && path != kClockInsPath
            && path != kDrawPath && path != kAwardHistoryPath && path != kTasksPath && path != kLatestPath))
        return reply;
    // Parsing without exceptions yields a discarded value for broken text, which the next test
    // catches.
    Json answer = Json::parse(reply.body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object())
        return reply;
    // Handled before the lock below is taken: markChosen locks mutex_ itself, and a std::mutex
    // locked twice by one thread does not work.
    if (path == kLatestPath) {
        if (!markChosen(answer))
            return reply;
        reply.body = answer.dump();
        return reply;
    }
    if (path == kDrawPath) {
        // The prize drawn, for the confirmation that puts it in the history.
        const foundation::JsonReader drawn = foundation::JsonReader(answer)["result"];
        std::lock_guard lock(mutex_);
        prizes_[drawn["awardResultId"].stringValue()] = drawn["productName"].stringValue();
        return reply;
    }
    // A missing "result" turns into null here, in the copy only, and so fails the array test.
    auto& rows = answer["result"];
    if (!rows.is_array())
        return reply;
    std::lock_guard lock(mutex_);
    if (path == kTasksPath) {
        // A task's items done since the demo data was written count with the ones done before.
        bool changed = false;
        for (auto& row : rows) {
            const auto done = doneItems_.find(textOf(row, "taskId"));
            if (done == doneItems_.end() || !row.is_object())
                continue;
            const long long all = numberOf(row, "taskItemCount");
            const long long before = numberOf(row, "taskItemFinishedCount");
            // Capped by the task's own count: with 5 items, 4 done before and 2 done in the walk,
            // the row says 5, not 6.
            row["taskItemFinishedCount"] = std::min(all, before + static_cast<long long>(done->second.size()));
            changed = true;
        }
        if (changed)
            reply.body = answer.dump();
        return reply;
    }
    std::size_t added = 0;
    // Places rows one after another at the top, ahead of the answer's own: the first goes to
    // position 0, the second to 1. Callers therefore pass the newest first.
    auto putFirst = [&](const Json& row) {
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(added++), row);
    };

    if (path == kSentPath && firstPage(request, "page")) {
        for (const auto& report : reports_)
            putFirst(report);
    } else if (path == kClockInsPath && firstPage(request, "page")) {
        for (const auto& clockIn : clockIns_)
            putFirst(clockIn);
    } else if (path == kAwardHistoryPath && firstPage(request, "pageNum")) {
        for (const auto& award : awards_)
            putFirst(award);
    } else if (path == kCommentsPath && firstPage(request, "pageNum")) {
        // The newest first ("1"); among the hottest ("2") a comment nobody praised yet comes last.
        const bool hottest = request.param("commentType") == "2";
        // An object type is compared only when both the comment and the request name one; a
        // missing type on either side matches.
        for (auto comment = comments_.rbegin(); comment != comments_.rend(); ++comment)
            if (comment->path == path && comment->objId == request.param("objId")
                && (comment->objType.empty() || request.param("objType").empty()
                    || comment->objType == request.param("objType"))) {
                if (hottest) {
                    // Walking from newest to oldest and stepping back over the rows already added
                    // leaves the kept comments at the end of the list, the newest last.
                    rows.insert(rows.end() - static_cast<std::ptrdiff_t>(added), comment->row);
                    ++added;
                } else {
                    putFirst(comment->row);
                }
            }
    } else if (path == kTopicCommentsPath && firstPage(request, "page") && request.param("orderType") != "02") {
        // The newest first ("01"); the most praised ("02") have no room for a new one on top.
        for (auto comment = comments_.rbegin(); comment != comments_.rend(); ++comment)
            if (comment->path == path && comment->objId == request.param("subjectId"))
                putFirst(comment->row);
    }
    // Runs after the kept reports went in, so a report sent and then recalled changes from state 1
    // to 4 as well. Rows of later pages are covered too.
    if (path == kSentPath)
        for (auto& row : rows)
            if (recalled_.contains(textOf(row, "taskItemUserId")))
                row["state"] = 4;
    // A recall changes rows without adding one, so the list of sent reports is written back once
    // any recall is kept.
    if (added == 0 && (path != kSentPath || recalled_.empty()))
        return reply;
    // Counts are raised only where the answer has them as integers: a totalCount of 20 becomes 22
    // with two rows added.
    for (const char* count : {"totalCount", "size"})
        if (answer.contains(count) && answer[count].is_number_integer())
            answer[count] = answer[count].get<long long>() + static_cast<long long>(added);
    reply.body = answer.dump();
    return reply;
}

// Changes the parsed answer in place and returns true once at least one option was written, which
// tells amend to replace the body.
bool DemoServiceMemory::markChosen(Json& answer) const
{
    auto& entries = answer["result"];
    if (!entries.is_array())
        return false;
    std::lock_guard lock(mutex_);
    bool changed = false;
    for (auto& entry : entries) {
        const auto chosen = chosen_.find(textOf(entry, "examResultId"));
        if (chosen == chosen_.end() || !entry.contains("examQuestionVo"))
            continue;
        auto& options = entry["examQuestionVo"]["examQuestionOptionVos"];
        if (!options.is_array())
            continue;
        // The demo data's counts stand for everybody, the user included; the options the user
        // chose carry the stored choice, as the service answers them.
        for (auto& option : options) {
            if (!option.is_object())
                continue;
            const std::string id = textOf(option, "id");
            // A chosen option carries its own id, any other an empty text. With "12" chosen,
            // option 12 gets "12" and option 13 gets "", whatever stood there before.
            option["result"] = chosen->second.contains(id) ? id : "";
            changed = true;
        }
    }
    return changed;
}
