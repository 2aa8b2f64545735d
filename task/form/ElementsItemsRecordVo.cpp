#include "task/form/ElementsItemsRecordVo.h"

namespace {

// Made by name before any code of this file ran.
const bool registered = (foundation::registerClasses<ElementsItemsRecordVo>(), true);

} // namespace

ElementsItemsRecordVo::ElementsItemsRecordVo() { (void)registered; }
