// The report screens that other folders open by class name: the assessment report, made from
// {"assessmentId", "examId"} by the exam result screen and the joined assessments list, and the
// recommended courses, made from {"capabilityDefineId"} by the older report.
#include "assessment/report/LumoAssessmentReportStartup.h"

#include "assessment/report/LumoAssessmentRecommendCourseViewController.h"
#include "assessment/report/LumoNewAssessmentResultReportViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Reflection.h"

namespace {

std::shared_ptr<kit::ViewController> makeAssessmentReport(const foundation::Json& arguments)
{
    auto report = std::make_shared<LumoNewAssessmentResultReportViewController>();
    if (arguments.is_object()) {
        if (arguments.contains("assessmentId"))
            report->assessmentId = foundation::Value::fromJson(arguments["assessmentId"]);
        if (arguments.contains("examId"))
            report->examId = foundation::Value::fromJson(arguments["examId"]);
    }
    return report;
}

std::shared_ptr<kit::ViewController> makeRecommendedCourses(const foundation::Json& arguments)
{
    const bool given = arguments.is_object() && arguments.contains("capabilityDefineId");
    return LumoAssessmentRecommendCourseViewController::initWithCapabilityDefineId(
        given ? foundation::Value::fromJson(arguments["capabilityDefineId"]) : foundation::Value());
}

const bool lumoAssessmentReportScreensRegistered = [] {
    foundation::registerClasses<LumoNewAssessmentResultReportViewController,
        LumoAssessmentRecommendCourseViewController>();
    LumoScreenMakers::setScreenMaker("LumoNewAssessmentResultReportViewController", makeAssessmentReport);
    LumoScreenMakers::setScreenMaker("LumoAssessmentRecommendCourseViewController", makeRecommendedCourses);
    return true;
}();

} // namespace

bool LumoAssessmentReportStartup::registered()
{
    return lumoAssessmentReportScreensRegistered;
}
