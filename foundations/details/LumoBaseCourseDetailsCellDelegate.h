#pragma once

// Told before the inline video of a course details header changes size; both
// optional. The value is the one the video player passes with its change,
// unchanged.
class LumoBaseCourseDetailsCellDelegate {
public:
    virtual ~LumoBaseCourseDetailsCellDelegate() = default;

    virtual bool answersWillTransformedSmallScreen() const { return false; }
    virtual void willTransformedSmallScreenByValue(bool /*value*/) { }
    virtual bool answersWillChangeToFullscreenMode() const { return false; }
    virtual void willChangeToFullscreenModeByValue(bool /*value*/) { }
};
