#include "circles/groups/topics/LumoCirclesColleaguesViewController.h"
