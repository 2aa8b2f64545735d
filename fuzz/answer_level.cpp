// Level-attempt answers as the network core reads them: a level start into the attempt record
// with its contents, a next-level answer into its record, a level content into the content
// record, the page sections cut from it and the analysis record of its paper, and a level result
// into the result record with its analysis records.
//
// Holds: no record holds a JSON null in its own fields; the content list has one entry per
// element of a `roundMinContentLs` list; the course, paper and summary records are always
// there; a content has one question per element of `examPaperQuestionsVos` and one item per
// element of `packageItemLs`; its sections are those its kind and items call for; a result has
// one analysis record per element of `answerAnalysisList`.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "adventure/records/LumoAdvantureContentInfo.h"
#include "adventure/records/LumoAdvantureContentSectionInfo.h"
#include "adventure/records/LumoAdvantureNextQuestInfo.h"
#include "adventure/records/LumoAdvantureResultInfo.h"
#include "adventure/records/LumoAdvantureStartInfo.h"
#include "adventure/records/LumoAnswerAnalysisInfo.h"

#include "platform/foundation/values/JsonReader.h"

#include <cstddef>

namespace {

void readStart(const foundation::JsonReader& result)
{
    const auto start = LumoAdvantureStartInfo::initWithDictionary(result.json());
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*start));
    FUZZ_CHECK(start->startContentInfos.size() == result["roundMinContentLs"].arrayValue().size());
    for (const auto& content : start->startContentInfos) {
        FUZZ_CHECK(content != nullptr);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*content));
    }
}

void readNext(const foundation::Json& answer)
{
    const auto next = LumoAdvantureNextQuestInfo::initNextQuestInfoWithDictionary(answer);
    FUZZ_CHECK(next->summaryInfo != nullptr);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*next->summaryInfo));
}

std::size_t expectedSections(const LumoAdvantureContentInfo& content)
{
    if (content.contentType == LumoAdvantureContentInfo::kCourse
        || LumoAdvantureContentInfo::isQuestionContent(content.contentType))
        return 1;
    if (content.contentType != LumoAdvantureContentInfo::kPackage)
        return 0;
    std::size_t count = 0;
    for (const auto& item : content.contentPackageInfos)
        count += (item->courseDetailsInfo->courseId.hasValue() ? 1 : 0) + (item->examPaperQuestionInfos.empty() ? 0 : 1);
    return count;
}

void readContent(const foundation::JsonReader& result)
{
    const auto content = LumoAdvantureContentInfo::initWithDictionary(result.json());
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*content));
    FUZZ_CHECK(content->courseDetailsInfo != nullptr);
    FUZZ_CHECK(content->questionExamInfo != nullptr);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*content->questionExamInfo));
    FUZZ_CHECK(content->examPaperQuestionInfos.size() == result["examPaperQuestionsVos"].arrayValue().size());
    FUZZ_CHECK(content->contentPackageInfos.size() == result["packageItemLs"].arrayValue().size());
    for (const auto& item : content->contentPackageInfos) {
        FUZZ_CHECK(item != nullptr && item->courseDetailsInfo != nullptr);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*item));
    }
    const auto sections = LumoAdvantureContentSectionInfo::sectionInfosOfContent(*content);
    FUZZ_CHECK(sections.size() == expectedSections(*content));
    for (const auto& section : sections)
        FUZZ_CHECK(!section->rowInfos.empty() || LumoAdvantureContentInfo::isQuestionContent(section->contentType));

    // The same paper as an analysis record, marked by a local list that may be missing.
    auto analysis = LumoAnswerAnalysisInfo::initWithDictionary(result.json());
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*analysis));
    analysis->userLocalAnswers = foundation::JsonList(result["userLocalAnswers"].json());
    analysis->markChosenOptions(0);
    analysis->markChosenOptions(1);
}

void readResult(const foundation::JsonReader& result)
{
    const auto info = LumoAdvantureResultInfo::initWithDictionary(result.json());
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*info));
    FUZZ_CHECK(info->answerAnalysisInfos.size() == result["answerAnalysisList"].arrayValue().size());
    for (const auto& analysis : info->answerAnalysisInfos) {
        FUZZ_CHECK(analysis != nullptr);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*analysis));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    readNext(*accepted);
    const foundation::JsonReader result = foundation::JsonReader(*accepted)["result"];
    if (result.isDictionary()) {
        readStart(result);
        readContent(result);
        readResult(result);
    }
    return 0;
}
