/*
 * Registers the series list answer's class with the object system during static initialisation.
 */
#include "foundations/themes/LumoThemeItemJSONModel.h"

namespace {

const bool lumoThemeItemJSONModelRegistered = (foundation::registerClasses<LumoThemeItemJSONModel>(), true);

} // namespace

LumoThemeItemJSONModel::LumoThemeItemJSONModel() { (void)lumoThemeItemJSONModelRegistered; }
