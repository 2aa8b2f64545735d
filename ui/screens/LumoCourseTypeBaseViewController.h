#pragma once

// The base screen of the course viewers and of the web page: it carries the context its opener
// (an activity, task, banner or course screen) hands over and adds no behaviour of its own. The
// records are the course subsystem's own types, held here by pointer only.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Object.h"
#include "platform/kit/ViewController.h"

#include <functional>
#include <memory>

class LumoCourseDetailsInfo;
class LumoActivityCompleteInfo;

class LumoCourseTypeBaseViewController : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(LumoCourseTypeBaseViewController)
public:
    // The course being viewed.
    std::shared_ptr<LumoCourseDetailsInfo> courseDetailsInfo;
    // The activity, task or class context of the visit.
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    unsigned long actType = 0;
    // The tag of the screen that opened the course.
    unsigned long lumoExamBackTypeTag = 0;
    foundation::Number activityId;
    // The enter-object id for the object award.
    foundation::Number enterObjId;
    // Called by a viewer once it has reported the visit's activity item as finished.
    std::function<void()> LotteryCallBack;
};
