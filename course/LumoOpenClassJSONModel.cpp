/*
 * Registers both models of the open-class answer together, during static initialisation.
 */
#include "course/LumoOpenClassJSONModel.h"

namespace {

const bool registered = (foundation::registerClasses<LumoOpenClassJSONModel, LumoResultJSONModel>(), true);

} // namespace

LumoOpenClassJSONModel::LumoOpenClassJSONModel() { (void)registered; }

LumoResultJSONModel::LumoResultJSONModel() { (void)registered; }
