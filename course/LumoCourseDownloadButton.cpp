/*
 * Makes download buttons tied to a course. The factory that takes course details goes through the
 * one that takes an id, so courseId_ is set in one place.
 */
#include "course/LumoCourseDownloadButton.h"

std::shared_ptr<LumoCourseDownloadButton> LumoCourseDownloadButton::initWithType(
    long type, const foundation::Number& courseId)
{
    auto button = std::make_shared<LumoCourseDownloadButton>(type);
    button->courseId_ = courseId;
    return button;
}

std::shared_ptr<LumoCourseDownloadButton> LumoCourseDownloadButton::initWithType(
    long type, const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo)
{
    // Null details are accepted: the button then gets a default Number as its course id and keeps
    // the null pointer.
    auto button = initWithType(type, courseDetailsInfo ? courseDetailsInfo->courseId : foundation::Number{});
    button->courseDetailsInfo_ = courseDetailsInfo;
    return button;
}

LumoCourseDownloadButton::LumoCourseDownloadButton(long type) : LumoDownloadButton(type) {}

void LumoCourseDownloadButton::clickButton() {}

void LumoCourseDownloadButton::startDownload() {}
