#include "app/session/OrgConfig.h"

namespace {

// Made by name before any code of this file ran.
const bool orgConfigRegistered = (foundation::registerClasses<OrgConfig>(), true);

} // namespace

OrgConfig::OrgConfig() { (void)orgConfigRegistered; }
