#include "app/session/LumoIBeaconOrgConfigJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool lumoIBeaconOrgConfigJSONModelRegistered = (foundation::registerClasses<LumoIBeaconOrgConfigJSONModel>(), true);

} // namespace

LumoIBeaconOrgConfigJSONModel::LumoIBeaconOrgConfigJSONModel() { (void)lumoIBeaconOrgConfigJSONModelRegistered; }
