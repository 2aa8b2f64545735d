#pragma once

// The list base of the favourite materials: the materials library's list base once it is in
// the build (LumoGrassRootsBaseInformationViewController), the stand-in until then.
#include "personal/MyFavoritedMaterialsStandIn.h"

using MyFavoritedMySpaceBase = MyFavoritedMaterialsStandIn;
