// The result screens other folders open by class name (the result screen, the analysis list and
// the question analysis), the result screen as the answering screen and the item flows open it,
// and the survey result by its maker, from {"lumoExamBackTypeTag", "activityId"} (the opener
// hands it the paper and the activity item through LumoFlowScreen).
#include "exam/results/ExamResultViewController.h"
#include "exam/results/SurveyResultViewController.h"
#include "foundations/activity/ExamResultScreens.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"

#include <algorithm>

namespace {

std::shared_ptr<kit::ViewController> makeSurveyResult(const foundation::Json& arguments)
{
    auto screen = std::make_shared<SurveyResultViewController>();
    screen->lumoExamBackTypeTag = static_cast<unsigned long>(
        std::max(0LL, foundation::JsonReader(arguments)["lumoExamBackTypeTag"].integerValue()));
    if (arguments.is_object() && arguments.contains("activityId") && !arguments["activityId"].is_null())
        screen->activityId = foundation::Value::fromJson(arguments["activityId"]);
    return screen;
}

const bool lumoExamResultScreensRegistered = [] {
    foundation::registerClasses<ExamResultViewController>();
    ExamResultScreens::setMaker(&ExamResultViewController::makeWithContext);
    LumoScreenMakers::setScreenMaker("SurveyResultViewController", makeSurveyResult);
    return true;
}();

} // namespace
