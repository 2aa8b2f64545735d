// The result screens other folders open by class name (the result screen, the analysis list and
// the question analysis), and the result screen as the answering screen opens it after a
// submission.
#include "exam/answering/ExamResultScreens.h"
#include "exam/results/ExamResultViewController.h"

#include "platform/foundation/values/Reflection.h"

namespace {

const bool lumoExamResultScreensRegistered = [] {
    foundation::registerClasses<ExamResultViewController>();
    ExamResultScreens::setMaker(&ExamResultViewController::makeWithContext);
    return true;
}();

} // namespace
