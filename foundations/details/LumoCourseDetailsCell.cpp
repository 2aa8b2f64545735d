#include "foundations/details/LumoCourseDetailsCell.h"
