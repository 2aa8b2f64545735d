#pragma once

// The download button of one course: a tap checks the store's limit and whether the course is
// stored already, fetches the course's details when it has none, and hands the course to the
// download queue, each refusal with its toast.
#include "foundations/course/download/LumoDownloadButton.h"
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "platform/foundation/values/Number.h"

#include <memory>

class LumoCourseDownloadButton : public LumoDownloadButton {
public:
    static std::shared_ptr<LumoCourseDownloadButton> initWithType(long type, const foundation::Number& courseId);
    static std::shared_ptr<LumoCourseDownloadButton> initWithType(
        long type, const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo);

    explicit LumoCourseDownloadButton(long type);

    const foundation::Number& courseId() const { return courseId_; }
    std::shared_ptr<LumoCourseDetailsInfo> courseDetailsInfo() const { return courseDetailsInfo_; }

    // The tap.
    void clickButton();
    // Queues the kept details.
    void startDownload();

private:
    foundation::Number courseId_;
    std::shared_ptr<LumoCourseDetailsInfo> courseDetailsInfo_;
};
