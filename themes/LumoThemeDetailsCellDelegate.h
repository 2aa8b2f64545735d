#pragma once

// What the header of a theme's details page tells its owner: a tap on the teacher's head.
#include <memory>

namespace kit {
class Button;
} // namespace kit

class LumoThemeDetailsInfo;

class LumoThemeDetailsCellDelegate {
public:
    virtual ~LumoThemeDetailsCellDelegate() = default;
    virtual void didClickTeacherHeadButton(kit::Button& /*button*/, const std::shared_ptr<LumoThemeDetailsInfo>& /*info*/)
    {
    }
};
