/*
 * Keeps one replaceable maker for the result screen and falls back to the empty screen without it.
 */
#include "foundations/activity/ExamResultScreens.h"

#include "app/config/LumoEmptyViewController.h"

#include <utility>

namespace {

ExamResultScreens::Maker& installedResultMaker()
{
    // Created on first use, so a maker can be installed from another file's static initialiser.
    static ExamResultScreens::Maker maker;
    return maker;
}

} // namespace

void ExamResultScreens::setMaker(Maker maker) { installedResultMaker() = std::move(maker); }

std::shared_ptr<kit::ViewController> ExamResultScreens::resultScreen(const ExamResultContext& context)
{
    if (const auto& maker = installedResultMaker())
        return maker(context);
    return std::make_shared<LumoEmptyViewController>();
}
