#include "course/details/LumoCourseDetailsCell.h"
