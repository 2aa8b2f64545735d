/*
 * Registers the class during static initialisation and turns the text of contentFlag into a
 * content kind.
 */
#include "themes/base/ClassOrSeriesVo.h"

namespace {

const bool registered = (foundation::registerClasses<ClassOrSeriesVo>(), true);

} // namespace

ClassOrSeriesVo::ClassOrSeriesVo() { (void)registered; }

int ClassOrSeriesVo::getContentFlayType() const
{
    if (contentFlag == "CLASS")
        return kContentClass;
    if (contentFlag == "SERIES")
        return kContentSeries;
    // An empty or unknown flag ends here.
    return kContentNone;
}
