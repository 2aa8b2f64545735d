/*
 * Asks for the exam activity and, for a taken paper, then for its results, and passes what it
 * found to the caller's callbacks. The steps live in one shared object that the answer handlers of
 * both requests hold, so they outlast the call to open. Each ending goes through finish before a
 * message or a screen follows.
 */
#include "foundations/activity/LumoExamStep.h"

#include "foundations/exam/records/ExamActivityInfo.h"
#include "foundations/exam/records/ExamInfo.h"
#include "foundations/exam/records/ExamResultInfo.h"

#include "api/LumoSharedRequestForExam.h"
#include "api/LumoSharedRequestForManageClass.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/ViewController.h"

#include <utility>

using foundation::Json;

namespace {

using Steps = LumoExamStep::Steps;

void finish(Steps& steps)
{
    // The callback is moved out before it is called, so a second finish, even one from inside the
    // callback, finds nothing to run.
    if (auto done = std::exchange(steps.done, nullptr))
        done();
}

void showDataError()
{
    LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(LumoExamStep::kDataErrorText));
}

void askForResults(const std::shared_ptr<Steps>& steps, const std::shared_ptr<ExamActivityInfo>& exam)
{
    auto transfer = LumoSharedRequestForManageClass::GetManageClassExamResultInfoWithExamId(
        steps->examId, true,
        [steps, exam](const Json& answer) {
            finish(*steps);
            // Checked after finish, so the caller's done runs even when its screen has gone.
            if (!steps->from.lock())
                return;
            // An absent list and an empty one hold no result alike.
            const Json& results = foundation::JsonReader(answer)["result"].arrayValue();
            if (results.empty()) {
                showDataError();
                return;
            }
            // Only the last element is used: of three results the third is handed on.
            if (steps->onTaken)
                steps->onTaken(exam, ExamResultInfo::initWithDictionary(results.back()));
        },
        [steps](const net::Error&, bool) { finish(*steps); });
    // Hands over the second request, which the transfer returned by open does not cover.
    if (steps->running)
        steps->running(transfer);
}

} // namespace

LumoNetworkRequest::Transfer LumoExamStep::open(Steps given)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto steps = std::make_shared<Steps>(std::move(given));
    auto transfer = LumoSharedRequestForExam::GetExamActivityInfoWithResourceId(
        steps->examId,
        [steps](const Json& answer) {
            if (!steps->from.lock()) {
                finish(*steps);
                return;
            }
            auto exam = ExamInfo::activityExamInfoWithDictionary(foundation::JsonReader(answer)["result"].json());
            if (!exam || exam->hasNullId()) {
                finish(*steps);
                showDataError();
                return;
            }
            // The step is not finished yet on this path: done waits for the second answer, so a
            // loading mask stays up across both requests.
            if (steps->taken) {
                askForResults(steps, exam);
                return;
            }
            finish(*steps);
            if (steps->notTaken)
                steps->notTaken(exam);
        },
        [steps](const net::Error&, bool) { finish(*steps); });
    if (steps->running)
        steps->running(transfer);
    return transfer;
}
