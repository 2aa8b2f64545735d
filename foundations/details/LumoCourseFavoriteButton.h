#pragma once

// The favourite toggle of a course (type 3) or a material (type 5) on its
// details header. A tap disables it and asks the service to collect or to
// cancel the collection, by the current state; success shows the service's
// message, flips the state, re-enables it, reports the new state through
// favoriteComplete and plays the hit animation. A failure only re-enables it.
// The request ends with the button. Main thread only.
#include "ui/controls/LumoFavoriteButton.h"

#include "api/LumoTransfer.h"

#include "platform/foundation/values/Number.h"

#include <functional>
#include <memory>

class LumoCourseFavoriteButton : public LumoFavoriteButton {
public:
    static constexpr unsigned long long kCourseType = 3;
    static constexpr unsigned long long kMaterialType = 5;

    // initWithType:courseId:; the button sends clickButton to itself on touch-up
    // inside.
    static std::shared_ptr<LumoCourseFavoriteButton> initWithType(
        unsigned long long type, const foundation::Number& courseId);

    explicit LumoCourseFavoriteButton(unsigned long long type);
    ~LumoCourseFavoriteButton() override;

    foundation::Number courseId;
    // Called with the new state after each confirmed toggle.
    std::function<void(bool)> favoriteComplete;

    // The toggle.
    void clickButton();

private:
    void finish(bool isFavorite, const std::string& message);

    std::shared_ptr<LumoTransfer> transfer_;
};
