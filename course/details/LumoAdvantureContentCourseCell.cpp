#include "course/details/LumoAdvantureContentCourseCell.h"
