// The exam screens that other folders open by class name: the introduction of a paper and the
// question directory, both made with their plain initializer (openers set the paper after). The
// introduction's maker takes {"lumoExamBackTypeTag"}; the opener hands it the paper and the flow
// (LumoFlowScreen).
#include "exam/answering/ExamDetailViewController.h"
#include "exam/answering/ExamDirectoryViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"

#include <algorithm>

namespace {

std::shared_ptr<kit::ViewController> makeExamDetail(const foundation::Json& arguments)
{
    auto screen = std::make_shared<ExamDetailViewController>();
    screen->lumoExamBackTypeTag = static_cast<unsigned long>(
        std::max(0LL, foundation::JsonReader(arguments)["lumoExamBackTypeTag"].integerValue()));
    return screen;
}

const bool lumoExamAnsweringScreensRegistered = [] {
    foundation::registerClasses<ExamDetailViewController, ExamDirectoryViewController>();
    LumoScreenMakers::setScreenMaker("ExamDetailViewController", makeExamDetail);
    return true;
}();

} // namespace
