#pragma once

// What the walk's steps on the study tab's course page share: finding the page, the labels and
// "更多" buttons a user can see on it, and scrolling its sections into view.
#include "course/page/LumoCourseViewController.h"

#include "platform/kit/View.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/ScrollView.h"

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
// Swipes the study tab's pages (the module's paging scroll view) so that its offset becomes
// `offsetX`, the finger put down where no control or sideways strip lies under it: the kit's
// scroll views do not delay touches to their content, so a swipe that starts on a shortcut would
// press it, and one on the banner would turn the banner.
void swipeStudyPagesTo(kit::ScrollView& pages, double offsetX);

} // namespace demo_course_page
