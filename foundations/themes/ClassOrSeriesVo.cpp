/*
 * Registers the model during static initialisation and turns its text flag into a number by exact
 * comparison.
 */
#include "foundations/themes/ClassOrSeriesVo.h"

namespace {

const bool classOrSeriesVoRegistered = (foundation::registerClasses<ClassOrSeriesVo>(), true);

} // namespace

ClassOrSeriesVo::ClassOrSeriesVo() { (void)classOrSeriesVoRegistered; }

int ClassOrSeriesVo::getContentFlayType() const
{
    if (contentFlag == "CLASS")
        return kContentClass;
    if (contentFlag == "SERIES")
        return kContentSeries;
    return kContentNone;
}
