// Topic detail answers as the detail screen reads them: the answer itself as the topic (or vote)
// record, a praise-user list into praise records, a vote paper or result list into paper
// entries and the vote's answer form, and an answer list into comment records.
//
// Holds: every praise record comes from an object of the list, in order; a praise record's
// nickname is the text the answer gives; the vote answer form carries as many option ids as
// options were chosen, and its user answer the same ids.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "circles/posts/LumoCirclesDiscussDetailPraiseInfo.h"

#include "foundations/circles/LumoDiscussSubjectInfo.h"
#include "foundations/comment/LumoCommentInfo.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionOptionInfo.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "platform/foundation/values/JsonReader.h"

#include <vector>

namespace {

// The form the vote sends for the first and last options of the last paper entry.
void readVotePapers(const foundation::Json& result)
{
    const auto papers = ExamPaperQuestionInfo::listWithArray(result);
    if (papers.empty() || !papers.back() || !papers.back()->examQuestionInfo)
        return;
    const auto& options = papers.back()->examQuestionInfo->examQuestionOptionInfos;
    std::vector<foundation::Number> ids;
    for (std::size_t index : {std::size_t{0}, options.size() - 1})
        if (index < options.size() && options[index])
            ids.push_back(options[index]->id.numberValue());
    LumoExamContentAnswerInfo answer;
    answer.examResultId = papers.back()->examResultId.numberValue();
    answer.groupId = papers.back()->groupId.numberValue();
    answer.optionIds = ids;
    answer.optionResults = ids;
    std::vector<foundation::Value> userAnswer(ids.begin(), ids.end());
    answer.userAnswer = userAnswer;
    const foundation::Json form = answer.circlesDictionary();
    FUZZ_CHECK(form["optionIds"].size() == ids.size());
    FUZZ_CHECK(form["userAnswer"].size() == ids.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    if (accepted->is_object()) {
        const auto topic = LumoDiscussSubjectInfo::subjectInfoWithDictionary(*accepted);
        FUZZ_CHECK(topic != nullptr);
        for (const auto& invitee : topic->inviteeUsers)
            (void)invitee;
    }
    const foundation::JsonReader result = foundation::JsonReader(*accepted)["result"];
    const auto praises = LumoCirclesDiscussDetailPraiseInfo::listWithArray(result.json());
    std::size_t objects = 0;
    for (const auto& element : result.arrayValue())
        if (element.is_object()) {
            const auto& record = praises.at(objects++);
            const foundation::JsonReader entry(element);
            if (entry["nickName"].isText())
                FUZZ_CHECK(record->nickName.str() == entry["nickName"].stringValue());
            const LumoCommentInfo comment(element);
            (void)comment;
        }
    FUZZ_CHECK(objects == praises.size());
    readVotePapers(result.json());
    fuzzsupport::settle();
    return 0;
}
