// The exam screens that other folders open by class name: the introduction of a paper and the
// question directory, both made with their plain initializer (openers set the paper after).
#include "exam/answering/ExamDetailViewController.h"
#include "exam/answering/ExamDirectoryViewController.h"

#include "platform/foundation/values/Reflection.h"

namespace {

const bool lumoExamAnsweringScreensRegistered = [] {
    foundation::registerClasses<ExamDetailViewController, ExamDirectoryViewController>();
    return true;
}();

} // namespace
