// The older paper lists and the rules screen, made by class name by the hosts that show them.
#include "exam/lists/LumoExaminationRuleViewController.h"
#include "exam/lists/LumoExaminationViewController.h"
#include "exam/lists/LumoSurveyViewController.h"
#include "exam/lists/SurveyMyselfViewController.h"

#include "platform/foundation/values/Reflection.h"

namespace {

const bool lumoExamListsScreensRegistered = [] {
    foundation::registerClasses<LumoExaminationViewController, LumoExaminationRuleViewController,
        LumoSurveyViewController, SurveyMyselfViewController>();
    return true;
}();

} // namespace
