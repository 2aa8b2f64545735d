#include "foundations/details/LumoAdvantureContentCourseCell.h"
