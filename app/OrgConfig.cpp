#include "app/OrgConfig.h"

namespace {

// Made by name before any code of this file ran.
const bool registered = (foundation::registerClasses<OrgConfig>(), true);

} // namespace

OrgConfig::OrgConfig() { (void)registered; }
