// Start-up of the circle records: the anonymous names of the common operations are kept in the
// nickname table from the first call on, for every program that links the circles.
#include "circles/base/LumoNickName.h"

#include "app/common/LumoShellHooks.h"

namespace {

const bool lumoNickNameIndexInstalled = (LumoShellHooks::setNickNameIndexProvider(
                                             [](const foundation::Number& key, long long proposedIndex) {
                                                 return LumoNickName::getNickNameInfo(key, proposedIndex);
                                             }),
    true);

} // namespace
