// The assessment home, its pages and the introduction, made by class name: the registry opens
// the home, the home's page configurations name the two lists, and the exam screens return to
// the home by class.
#include "assessment/home/LumoAllAssessmentListViewController.h"
#include "assessment/home/LumoAssessmentHomeListViewController.h"
#include "assessment/home/LumoAssessmentIntroductionViewController.h"
#include "assessment/home/LumoMyJoinAssessmentListViewController.h"

#include "platform/foundation/values/Reflection.h"

namespace {

const bool lumoAssessmentHomeScreensRegistered = [] {
    foundation::registerClasses<LumoAssessmentHomeListViewController, LumoAssessmentListPageViewController,
        LumoAllAssessmentListViewController, LumoMyJoinAssessmentListViewController,
        LumoAssessmentIntroductionViewController>();
    return true;
}();

} // namespace
