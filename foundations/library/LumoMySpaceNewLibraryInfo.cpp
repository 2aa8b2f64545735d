#include "foundations/library/LumoMySpaceNewLibraryInfo.h"

namespace {

// Made by name (from JSON and by the screens) before any code of this file ran.
const bool lumoMySpaceNewLibraryInfoRegistered = (foundation::registerClasses<LumoMySpaceNewLibraryInfo>(), true);

} // namespace

LumoMySpaceNewLibraryInfo::LumoMySpaceNewLibraryInfo() { (void)lumoMySpaceNewLibraryInfoRegistered; }
