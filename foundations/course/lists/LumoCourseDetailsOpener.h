#pragma once

// Opens a course's details from a list row: the details screen is made by name through the
// maker table (course id, back type 3) and pushed, animated and without the bottom bar, onto
// the list's navigation controller. Nothing happens when either is missing.
#include "platform/foundation/values/Number.h"
#include "platform/kit/ViewController.h"

class LumoCourseDetailsOpener {
public:
    static constexpr long kBackType = 3;
    static void pushDetailsOfCourse(kit::ViewController& from, const foundation::Number& courseId);
};
