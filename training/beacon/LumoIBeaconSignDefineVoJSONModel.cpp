#include "training/beacon/LumoIBeaconSignDefineVoJSONModel.h"

namespace {

// Made by name before any code of this file ran.
const bool lumoIBeaconSignDefineVoJSONModelRegistered
    = (foundation::registerClasses<LumoIBeaconSignDefineVoJSONModel>(), true);

} // namespace

LumoIBeaconSignDefineVoJSONModel::LumoIBeaconSignDefineVoJSONModel()
{
    (void)lumoIBeaconSignDefineVoJSONModelRegistered;
}
