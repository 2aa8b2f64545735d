// The assessment answering screen, opened by class name from the introduction and the reports
// (openers set `pageId` and `examId` before pushing it).
#include "assessment/answering/LumoAssessmentDetailViewController.h"

#include "platform/foundation/values/Reflection.h"

namespace {

const bool lumoAssessmentAnsweringScreensRegistered = [] {
    foundation::registerClasses<LumoAssessmentDetailViewController>();
    return true;
}();

} // namespace
