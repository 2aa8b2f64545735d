#include "training/beacon/SignDefineVo.h"

namespace {

// Made by name before any code of this file ran.
const bool signDefineVoRegistered = (foundation::registerClasses<SignDefineVo>(), true);

} // namespace

SignDefineVo::SignDefineVo() { (void)signDefineVoRegistered; }
