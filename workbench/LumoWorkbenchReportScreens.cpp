/*
 * Holds one set of makers for the whole program, created empty on first use and replaced whole by
 * setMakers.
 */
#include "workbench/LumoWorkbenchReportScreens.h"

namespace {

LumoWorkbenchReportScreens::Makers& installedMakers()
{
    static LumoWorkbenchReportScreens::Makers makers;
    return makers;
}

} // namespace

void LumoWorkbenchReportScreens::setMakers(Makers makers) { installedMakers() = std::move(makers); }

const LumoWorkbenchReportScreens::Makers& LumoWorkbenchReportScreens::makers() { return installedMakers(); }
