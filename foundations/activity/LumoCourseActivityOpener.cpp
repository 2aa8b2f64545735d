/*
 * Keeps two process-wide slots, one for the course opener and one for the banner opener, and
 * forwards each click to the function in its slot. The slots are independent, so installing or
 * removing one opener leaves the other kind of click as it was. The result of a click tells
 * whether an opener was called, not whether a screen opened.
 */
#include "foundations/activity/LumoCourseActivityOpener.h"

#include "platform/foundation/process/Slot.h"

namespace {

// constinit makes the slot ready before any dynamic initializer runs, so an opener may be
// installed that early.
constinit foundation::Slot<void(const std::shared_ptr<kit::ViewController>&,
    const std::shared_ptr<LumoActivityManagerInfo>&, const std::shared_ptr<LumoActivityManagerItemInfo>&,
    const foundation::Number&)>
    courseActivityOpenerSlot;

constinit foundation::Slot<void(const std::shared_ptr<kit::ViewController>&, const std::shared_ptr<LumoActivityInfo>&)>
    bannerActivityOpenerSlot;

} // namespace

void LumoCourseActivityOpener::setOpener(Opener opener) { courseActivityOpenerSlot.set(std::move(opener)); }

bool LumoCourseActivityOpener::hasOpener() { return courseActivityOpenerSlot.isSet(); }

bool LumoCourseActivityOpener::clickCourseDetailsActManagerInfo(const std::shared_ptr<kit::ViewController>& from,
    const std::shared_ptr<LumoActivityManagerInfo>& activityManagerInfo,
    const std::shared_ptr<LumoActivityManagerItemInfo>& activity, const foundation::Number& courseId)
{
    // Taken once into a local, so the test and the call use the same opener even if the slot
    // changes in between.
    auto opener = courseActivityOpenerSlot.get();
    if (!opener)
        return false;
    opener(from, activityManagerInfo, activity, courseId);
    return true;
}

void LumoCourseActivityOpener::setBannerOpener(BannerOpener opener) { bannerActivityOpenerSlot.set(std::move(opener)); }

bool LumoCourseActivityOpener::hasBannerOpener() { return bannerActivityOpenerSlot.isSet(); }

bool LumoCourseActivityOpener::clickBannerLumoActivityInfo(
    const std::shared_ptr<kit::ViewController>& from, const std::shared_ptr<LumoActivityInfo>& banner)
{
    auto opener = bannerActivityOpenerSlot.get();
    if (!opener)
        return false;
    opener(from, banner);
    return true;
}
