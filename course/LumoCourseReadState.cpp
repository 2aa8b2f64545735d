/*
 * Registers the read mark's class during static initialisation.
 */
#include "course/LumoCourseReadState.h"

namespace {

const bool registered = (foundation::registerClasses<LumoCourseReadState>(), true);

} // namespace
