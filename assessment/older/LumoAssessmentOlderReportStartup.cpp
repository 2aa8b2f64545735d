// The older assessment report, opened by class name only (made with its plain initializer).
#include "assessment/older/LumoAssessmentResultReportViewController.h"

#include "platform/foundation/values/Reflection.h"

namespace {

const bool lumoAssessmentOlderReportRegistered = [] {
    foundation::registerClasses<LumoAssessmentResultReportViewController>();
    return true;
}();

} // namespace
