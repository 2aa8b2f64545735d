// Assessment answers as the network core reads them: list rows into assessment records with their
// card texts; a start answer flattened into questions as the answering screen reads it; a report
// (new or older) into its records, with the radar and histogram geometry computed from them.
//
// Holds: list records hold no JSON null in their own fields, a card's summary has at most two
// lines and none of them empty; the flattened questions are the suite questions of an entry with
// a suite, else its own question; reports hold no JSON null in their own fields, and every radar
// point, every histogram fill and every summary share is a finite number.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "assessment/answering/LumoAssessmentDetailViewController.h"
#include "assessment/diagrams/LumoAssessmentResultReportDiagramView.h"
#include "assessment/diagrams/LumoNewAssessmentHistogramProgressView.h"
#include "assessment/diagrams/LumoNewAssessmentResultDetailScoreView.h"
#include "assessment/records/LumoAssessmentHomeListInfo.h"
#include "assessment/records/LumoAssessmentResultInfo.h"
#include "assessment/records/LumoNewAssessmentResultInfo.h"

#include "foundations/exam/records/ExamPaperQuestionInfo.h"

#include "platform/foundation/text/Conversions.h"
#include "platform/foundation/values/JsonReader.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

bool finitePoint(kit::Point point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

void checkRadar(const LumoAssessmentResultReportDiagramView::Items& items)
{
    const kit::Point centre{187.5, 110};
    const std::size_t count = items.size();
    for (std::size_t k = 0; k < count; ++k) {
        const auto& item = *items[k];
        FUZZ_CHECK(finitePoint(LumoAssessmentResultReportDiagramView::scorePointAt(
            centre, k, count, item.score, item.totalScore)));
        FUZZ_CHECK(finitePoint(LumoAssessmentResultReportDiagramView::labelCentreAt(centre, k, count, 17)));
    }
}

void readListRow(const foundation::Json& element)
{
    const auto row = LumoAssessmentHomeListInfo::assessmentHomeListInfoWithDictionary(element);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*row));
    const std::string summary = LumoAssessmentHomeListInfo::cardSummaryOfDescription(row->desc.str());
    std::size_t lines = 0;
    for (std::size_t from = 0; from <= summary.size() && !summary.empty(); ++lines) {
        const std::size_t end = summary.find('\n', from);
        const std::string line = summary.substr(from, end == std::string::npos ? std::string::npos : end - from);
        FUZZ_CHECK(!line.empty());
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    FUZZ_CHECK(lines <= 2);
    FUZZ_CHECK(!LumoAssessmentHomeListInfo::participantsTextOfCount(row->joinedCount).empty());
}

// The start answer as the answering screen reads it: each question answered with its first
// option, as one submission dictionary.
void readStartAnswer(const foundation::Json& answer)
{
    const auto entries = ExamPaperQuestionInfo::listWithArray(foundation::JsonReader(answer)["result"].json());
    const auto questions = LumoAssessmentDetailViewController::questionsOfPaper(entries);
    std::size_t expected = 0;
    for (const auto& entry : entries) {
        const auto& suit = entry->examQuestionSuitInfo;
        expected += suit && suit->examQuestionInfos ? suit->examQuestionInfos->size() : 1;
    }
    FUZZ_CHECK(questions.size() == expected);
    for (const auto& [question, entry] : questions) {
        FUZZ_CHECK(question != nullptr && entry != nullptr);
        if (question->examQuestionOptionInfos.empty())
            continue;
        const auto form = LumoAssessmentDetailViewController::answerDictionary(entry, *question, 0, 1);
        FUZZ_CHECK(form.contains("probId") && form["probId"].is_string());
        FUZZ_CHECK(form["optionIds"].size() == 1 && form["optionResults"].size() == 1);
    }
}

// The new report: its records, the radar items of a report of kind 1, the histogram's fills and
// the score lines.
void readNewReport(const foundation::Json& result)
{
    const auto report = LumoNewAssessmentResultInfo::initWithDictionary(result);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*report));
    const double fullMark = LumoNewAssessmentLevelItemInfo::fullMarkOf(report->levelItems);
    (void)LumoNewAssessmentHistogramProgressView::fillRatio(foundation::doubleValueOf(report->score.str()), fullMark);
    if (!report->assessmentExamResultInfo)
        return;
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*report->assessmentExamResultInfo));
    LumoAssessmentResultReportDiagramView::Items radar;
    for (const auto& model : report->assessmentExamResultInfo->modelResultInfos) {
        FUZZ_CHECK(model != nullptr);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*model));
        auto item = std::make_shared<LumoAssessmentSuitResultInfo>();
        item->score = foundation::integerValueOf(model->score.str());
        item->totalScore = foundation::truncatedInteger(LumoNewAssessmentLevelItemInfo::fullMarkOf(model->levelItemInfos));
        radar.push_back(item);
        for (unsigned long kind : {1UL, 2UL})
            (void)LumoNewAssessmentResultDetailScoreView::scoreTextsOf(*model, kind);
        for (const auto& dimension : model->comResultInfos) {
            FUZZ_CHECK(dimension != nullptr);
            FUZZ_CHECK(fuzzsupport::holdsNoNulls(*dimension));
            const double share = LumoNewAssessmentHistogramProgressView::fillRatio(
                foundation::doubleValueOf(dimension->score.str()),
                LumoNewAssessmentLevelItemInfo::fullMarkOf(dimension->levelItemInfos));
            FUZZ_CHECK(std::isfinite(share) && share >= 0 && share <= 1);
        }
    }
    checkRadar(radar);
}

void readOlderReport(const foundation::Json& result)
{
    const auto report = LumoAssessmentResultInfo::resultInfoWithDictionary(result);
    FUZZ_CHECK(fuzzsupport::holdsNoNulls(*report));
    for (const auto& suit : report->suitResultInfo) {
        FUZZ_CHECK(suit != nullptr && suit->resultDefineInfo != nullptr);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*suit));
    }
    checkRadar(report->suitResultInfo);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto accepted = fuzzsupport::acceptedAnswer(data, size);
    if (!accepted)
        return 0;
    const foundation::JsonReader answer(*accepted);
    for (const auto& element : answer["result"].arrayValue())
        readListRow(element);
    readStartAnswer(*accepted);
    if (answer["result"].isDictionary()) {
        readNewReport(answer["result"].json());
        readOlderReport(answer["result"].json());
    }
    return 0;
}
