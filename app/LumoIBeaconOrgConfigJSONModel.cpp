#include "app/LumoIBeaconOrgConfigJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool registered = (foundation::registerClasses<LumoIBeaconOrgConfigJSONModel>(), true);

} // namespace

LumoIBeaconOrgConfigJSONModel::LumoIBeaconOrgConfigJSONModel() { (void)registered; }
