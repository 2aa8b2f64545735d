#pragma once

// The praise button of a course (target type 1) or a material (target type 3)
// on its details header: the comment praise button whose tap sends the praise
// request of its target and hands the answer back to the base (new count, hit
// animation, praiseComplete). Other target types send nothing. The request ends
// with the button. Main thread only.
#include "foundations/comment/LumoPraiseButton.h"

#include "api/LumoTransfer.h"

#include "platform/foundation/values/Number.h"

#include <memory>

class LumoCoursePraiseButton : public LumoPraiseButton {
public:
    // initWithTargetType:courseId:isPraised:number:.
    static std::shared_ptr<LumoCoursePraiseButton> initWithTargetType(
        unsigned long targetType, const foundation::Number& courseId, bool isPraised, long number);

    using LumoPraiseButton::initWithTargetType;

    LumoCoursePraiseButton() = default;
    ~LumoCoursePraiseButton() override;

    foundation::Number courseId;

    // Sends the praise of the target (the base calls it for an item not praised
    // yet).
    void sendPraise();

private:
    std::shared_ptr<LumoTransfer> transfer_;
};
