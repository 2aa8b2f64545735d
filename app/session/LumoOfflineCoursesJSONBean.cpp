#include "app/session/LumoOfflineCoursesJSONBean.h"

namespace {

// Made by name before any code of this file ran.
const bool lumoOfflineCoursesJSONBeanRegistered = (foundation::registerClasses<LumoOfflineCoursesJSONBean>(), true);

} // namespace

LumoOfflineCoursesJSONBean::LumoOfflineCoursesJSONBean() { (void)lumoOfflineCoursesJSONBeanRegistered; }
