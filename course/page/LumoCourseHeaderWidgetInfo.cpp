/*
 * Pairs a configured function with the icon address read from its attribute; a null function gives
 * an entry without either.
 */
#include "course/page/LumoCourseHeaderWidgetInfo.h"

std::shared_ptr<LumoCourseHeaderWidgetInfo> LumoCourseHeaderWidgetInfo::initWithFunctionConfig(
    const std::shared_ptr<LumoFunctionConfig>& function)
{
    auto info = std::make_shared<LumoCourseHeaderWidgetInfo>();
    info->functionConfig = function;
    if (function)
        info->imageUrl = function->attributeStringValueWithAttributeCode(kIconAttributeCode);
    return info;
}
