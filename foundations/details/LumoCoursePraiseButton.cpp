/*
 * Gives the praise button its network side. The factory hooks the base's clickMethod to
 * sendPraise, which picks the request by target type and passes the outcome to the base's success
 * or failure handler. The last transfer is kept so that the destructor can cancel it.
 */
#include "foundations/details/LumoCoursePraiseButton.h"

#include "api/LumoSharedRequestForCourse.h"

namespace {

// The material praise: POST JSON with an empty body, the material in the
// address.
class CoursePraiseMaterialRequest : public LumoSharedRequest {
public:
    static Transfer praise(const foundation::Number& libraryId, Success success, Failure failure)
    {
        // A missing id ends in the failure callback instead of producing an address without a
        // material. With id 42 the path becomes celebrity/praise?libraryId=42.
        if (!libraryId.hasValue())
            return failWithMissingArgument(std::move(failure));
        const auto path = fillPath("celebrity/praise?libraryId=%@", {foundation::Value(libraryId).stringValue()});
        return networkManager().postDataWithPath(
            path, foundation::Json::object(), true, std::move(success), std::move(failure));
    }
};

} // namespace

std::shared_ptr<LumoCoursePraiseButton> LumoCoursePraiseButton::initWithTargetType(
    unsigned long targetType, const foundation::Number& courseId, bool isPraised, long number)
{
    auto button = LumoPraiseButton::make<LumoCoursePraiseButton>(targetType, isPraised, number);
    button->courseId = courseId;
    // clickMethod lives in the button, so capturing it strongly would make the button own itself.
    std::weak_ptr<LumoCoursePraiseButton> weak = button;
    button->clickMethod = [weak](LumoPraiseButton&) {
        if (const auto self = weak.lock())
            self->sendPraise();
    };
    return button;
}

LumoCoursePraiseButton::~LumoCoursePraiseButton()
{
    // Null until a praise request has been started.
    if (transfer_)
        transfer_->cancel();
}

void LumoCoursePraiseButton::sendPraise()
{
    std::weak_ptr<LumoCoursePraiseButton> weak = std::static_pointer_cast<LumoCoursePraiseButton>(shared_from_this());
    auto success = [weak](const foundation::Json& answer) {
        if (const auto self = weak.lock())
            self->praiseSuccessWithJson(answer);
    };
    auto failure = [weak](const net::Error& error, bool) {
        if (const auto self = weak.lock())
            self->praiseFailureWithError(error);
    };
    // Both requests share the same two callbacks; only the id's form differs, a Number for the
    // material and a Value for the course. Any other type leaves transfer_ untouched and runs
    // neither callback.
    switch (targetType()) {
    case Material:
        transfer_ = CoursePraiseMaterialRequest::praise(courseId, std::move(success), std::move(failure));
        break;
    case Course:
        transfer_ = LumoSharedRequestForCourse::PraiseWithTargetType(
            Course, foundation::Value(courseId), std::move(success), std::move(failure));
        break;
    default:
        break;
    }
}
