/*
 * Registers the open-class answer and its element type together; both constructors are defined
 * here and refer to that one registration.
 */
#include "foundations/course/records/LumoOpenClassJSONModel.h"

namespace {

const bool lumoOpenClassJSONModelRegistered = (foundation::registerClasses<LumoOpenClassJSONModel, LumoResultJSONModel>(), true);

} // namespace

LumoOpenClassJSONModel::LumoOpenClassJSONModel() { (void)lumoOpenClassJSONModelRegistered; }

LumoResultJSONModel::LumoResultJSONModel() { (void)lumoOpenClassJSONModelRegistered; }
