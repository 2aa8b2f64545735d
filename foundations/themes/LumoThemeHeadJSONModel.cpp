/*
 * Registers the menu answer's class with the object system during static initialisation.
 */
#include "foundations/themes/LumoThemeHeadJSONModel.h"

namespace {

const bool lumoThemeHeadJSONModelRegistered = (foundation::registerClasses<LumoThemeHeadJSONModel>(), true);

} // namespace

LumoThemeHeadJSONModel::LumoThemeHeadJSONModel() { (void)lumoThemeHeadJSONModelRegistered; }
