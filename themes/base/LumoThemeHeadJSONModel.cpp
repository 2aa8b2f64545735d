/*
 * Registers the model class during static initialisation; the constructor merely references the
 * flag.
 */
#include "themes/base/LumoThemeHeadJSONModel.h"

namespace {

const bool registered = (foundation::registerClasses<LumoThemeHeadJSONModel>(), true);

} // namespace

LumoThemeHeadJSONModel::LumoThemeHeadJSONModel() { (void)registered; }
