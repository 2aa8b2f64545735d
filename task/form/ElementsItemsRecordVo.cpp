#include "task/form/ElementsItemsRecordVo.h"

namespace {

// Made by name before any code of this file ran.
const bool elementsItemsRecordVoRegistered = (foundation::registerClasses<ElementsItemsRecordVo>(), true);

} // namespace

ElementsItemsRecordVo::ElementsItemsRecordVo() { (void)elementsItemsRecordVoRegistered; }
