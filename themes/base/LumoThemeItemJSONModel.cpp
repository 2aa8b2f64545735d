/*
 * Registers the item model as this unit's statics initialise; constructing one registers nothing
 * further.
 */
#include "themes/base/LumoThemeItemJSONModel.h"

namespace {

const bool registered = (foundation::registerClasses<LumoThemeItemJSONModel>(), true);

} // namespace

LumoThemeItemJSONModel::LumoThemeItemJSONModel() { (void)registered; }
