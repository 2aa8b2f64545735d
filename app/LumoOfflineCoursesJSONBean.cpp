#include "app/LumoOfflineCoursesJSONBean.h"

namespace {

// Made by name before any code of this file ran.
const bool registered = (foundation::registerClasses<LumoOfflineCoursesJSONBean>(), true);

} // namespace

LumoOfflineCoursesJSONBean::LumoOfflineCoursesJSONBean() { (void)registered; }
