// The personal centre's list answers into their records: the study statistics (a dictionary
// `result`) with the texts of its cards, the friends (`list` and `totalCount` at the top level),
// and the comment, notice and studied-course entries of a list `result`.
//
// Holds: a count text is never empty; the comment name rules leave "我" as the quoted name
// exactly when the user was answered, and "我评论:" as the name line otherwise; a notice's kind
// text follows its kind; every studied course's day label names a date the list can order.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "personal/comments/CommentInfo.h"
#include "personal/friends/MyFriendsInfo.h"
#include "personal/news/SystemNewsInfo.h"
#include "personal/study/LearnedCourseViewController.h"
#include "personal/study/StudyStatisticsCell.h"
#include "personal/study/StudyStatisticsInfo.h"

#include "foundations/course/records/LumoLearnedCourseInfo.h"

#include "platform/foundation/values/JsonReader.h"

#include <tuple>

namespace {

constexpr long long kMe = 42;

void readStatistics(const foundation::Json& result)
{
    const StudyStatisticsInfo info(result);
    for (const auto* count : {&info.daysOnCount, &info.minutesOnCount, &info.courseOnCount, &info.questScoreOnCount})
        FUZZ_CHECK(!StudyStatisticsInfo::countText(*count).empty());
    (void)StudyStatisticsCell::levelText(info);
    (void)StudyStatisticsCell::beatenText(info);
    (void)StudyStatisticsCell::studyTimeText(info);
}

void readEntry(const foundation::Json& entry)
{
    const CommentInfo comment(entry, kMe);
    if (comment.targetUserId.integerValue() == kMe)
        FUZZ_CHECK(comment.targetUserName == "我");
    else
        FUZZ_CHECK(comment.userName == "我评论:");

    const SystemNewsInfo notice(entry);
    FUZZ_CHECK(notice.newsType == (notice.isNewsOrAnnouce ? "新闻公告" : "活动公告"));

    const auto studied = LumoLearnedCourseInfo::initDictionary(entry);
    if (studied && studied->readTime.hasValue()) {
        const int month = std::get<1>(LearnedCourseViewController::dayOfLabel(studied->readTime.str()));
        FUZZ_CHECK((month >= 1 && month <= 12) || studied->readTime.empty());
        (void)LearnedCourseViewController::headerText(studied->readTime.str());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    const foundation::JsonReader answer(*accepted);
    if (answer["result"].isDictionary())
        readStatistics(answer["result"].json());
    for (const auto& entry : answer["result"].arrayValue())
        readEntry(entry);
    for (const auto& entry : answer["list"].arrayValue())
        (void)MyFriendsInfo(entry);
    (void)answer["totalCount"].stringValue();
    fuzzsupport::settle();
    return 0;
}
