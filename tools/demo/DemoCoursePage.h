#pragma once

// What the walk's steps on the study tab's course page share: finding the page, the labels and
// "更多" buttons a user can see on it, and scrolling its sections into view.
#include "course/page/LumoCourseViewController.h"

#include "platform/kit/View.h"
#include "platform/kit/ViewController.h"

#include <string>

namespace demo_course_page {

// The first course page among the screen and the screens it holds, or null.
LumoCourseViewController* coursePageIn(kit::ViewController* screen);
// A view showing the text whose centre lies inside the key window (under the root when given), or null.
kit::View* coursePageLabelOnScreen(const std::string& text, const kit::View* root = nullptr);
// The table section of the course page showing the type, or -1.
long coursePageSection(LumoCourseViewController& page, long long type);
// The "更多" of a section's header, when it shows, or null.
kit::View* coursePageMoreOf(LumoCourseViewController& page, long section);
// Drags the page's table so that the section's header comes to its top (as far as it goes); -1
// for the top of the page.
void coursePageScrollTo(LumoCourseViewController& page, long section);

} // namespace demo_course_page
