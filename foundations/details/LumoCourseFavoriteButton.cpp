/*
 * Collects or cancels a favourite, changing the shown state only after the service answers. The
 * factory wires the tap to clickButton, which starts the request and leaves the button disabled
 * until finish or the failure callback enables it again. The callbacks hold the button weakly, so
 * a late answer finds nothing to update.
 */
#include "foundations/details/LumoCourseFavoriteButton.h"

#include "api/LumoSharedRequestForCourse.h"
#include "app/common/LumoCommonMethod.h"

#include "platform/foundation/values/JsonReader.h"

std::shared_ptr<LumoCourseFavoriteButton> LumoCourseFavoriteButton::initWithType(
    unsigned long long type, const foundation::Number& courseId)
{
    auto button = std::make_shared<LumoCourseFavoriteButton>(type);
    button->courseId = courseId;
    // The button stores this action itself, so a strong capture would form a cycle and the button
    // would never be destroyed.
    std::weak_ptr<LumoCourseFavoriteButton> weak = button;
    button->addAction(
        kit::ControlEvent::TouchUpInside,
        [weak](kit::Control&) {
            if (const auto self = weak.lock())
                self->clickButton();
        },
        button.get());
    return button;
}

LumoCourseFavoriteButton::LumoCourseFavoriteButton(unsigned long long type) : LumoFavoriteButton(type)
{
}

LumoCourseFavoriteButton::~LumoCourseFavoriteButton()
{
    if (transfer_)
        transfer_->cancel();
}

void LumoCourseFavoriteButton::clickButton()
{
    // Disabling comes before the request, so a second tap cannot start another transfer over
    // transfer_.
    setEnabled(false);
    // Fixed at the tap and carried to finish: a button that is not a favourite sends true, and
    // finish(true) sets that value rather than flipping the state again.
    const bool willBeFavorite = !isFavorite();
    std::weak_ptr<LumoCourseFavoriteButton> weak
        = std::static_pointer_cast<LumoCourseFavoriteButton>(shared_from_this());
    auto success = [weak, willBeFavorite](const foundation::Json& answer) {
        if (const auto self = weak.lock())
            self->finish(willBeFavorite, foundation::JsonReader(answer)["msg"].stringValue());
    };
    auto failure = [weak](const net::Error&, bool) {
        if (const auto self = weak.lock())
            self->setEnabled(true);
    };
    // A material's requests are the course requests with the object type 5: the
    // same operations on the service.
    const auto objType = static_cast<long long>(type());
    if (isFavorite())
        transfer_ = LumoSharedRequestForCourse::UnCollectCourseByCourseId(
            foundation::Value(courseId), objType, std::move(success), std::move(failure));
    else
        transfer_ = LumoSharedRequestForCourse::CollectCourseByCourseId(
            foundation::Value(courseId), objType, std::move(success), std::move(failure));
}

void LumoCourseFavoriteButton::finish(bool isFavorite, const std::string& message)
{
    LumoCommonMethod::alertDisappearMessage(message);
    setIsFavorite(isFavorite);
    setEnabled(true);
    // Runs after the state and enabling are set, so the callback sees the button settled.
    if (favoriteComplete)
        favoriteComplete(isFavorite);
    animationForHit();
}
