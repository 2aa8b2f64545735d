#pragma once

// What the walk sends the demo service, kept for the rest of the walk, so the screens after a
// post show it as a real service would:
// - a report sent (task/saveFormBySysFormType) heads the first page of the sent reports, and a
//   report recalled (task/itemUser/recall) reads as recalled there (state 4);
// - a comment on a report, a course or an activity (task/publishComment,
//   basicCourse/publishComment) heads the first page of that object's comments
//   (newBasicCourse/getCommentLs), and a comment on a topic (discussSubject/postComment) the
//   first page of the topic's comments (discussSubject/commentsOfSubjectV2), each written by
//   the signed-in user at the moment it came;
// - a clock-in (task/userTaskSignIn) heads the first page of the clock-in history;
// - a task item done (task/saveTaskItemForm, task/postTaskItem) counts among its task's done
//   items in the task lists (task/getTasks);
// - the options chosen in a vote or survey (exam/submitExamWithQuestions) are marked as the
//   user's in the latest result of the attempt (exam/findLatestQuestionsByActivityId).
// Only answers that succeed are changed, and only JSON ones. Safe on any thread.
#include "platform/foundation/values/Json.h"
#include "platform/net/testing/ScriptedService.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class DemoServiceMemory {
public:
    // The signed-in user of the walk, who writes what the walk posts.
    static constexpr long long kUserId = 1001;
    static constexpr const char* kUserName = "林晓雨";
    static constexpr const char* kUserPhoto = "{{service}}/demo/pictures/teacher-6.png";
    // Level 5 of the organisation's ranks: 1280 points, 1000 to 1499.
    static constexpr int kUserLevel = 5;

    // Keeps what the request posts when a later answer shows it; `now` is the walk's clock
    // (seconds since 1970).
    void keep(const net::testing::RecordedRequest& request, double now);
    // The answer with what was kept added where it belongs; a draw's prize is noted for the
    // confirmation that puts it in the award history.
    net::testing::Reply amend(const net::testing::RecordedRequest& request, net::testing::Reply reply);

private:
    struct Comment {
        std::string path;     // where it shows: the comment list's path
        std::string objId;    // the object commented on ("subjectId" for topics)
        std::string objType;  // "" for topics
        foundation::Json row; // the list row
    };

    // Marks the kept choices in a latest result's options; false when none applies.
    bool markChosen(foundation::Json& answer) const;

    mutable std::mutex mutex_;
    std::vector<foundation::Json> reports_;
    std::set<std::string> recalled_;
    std::vector<Comment> comments_;
    std::vector<foundation::Json> clockIns_;
    std::map<std::string, std::string> prizes_; // award result id -> prize drawn
    std::vector<foundation::Json> awards_;
    std::map<std::string, std::set<std::string>> doneItems_; // task id -> items done by the walk
    std::map<std::string, std::set<std::string>> chosen_; // attempt (exam result id) -> option ids
    long long next_ = 1;
};
