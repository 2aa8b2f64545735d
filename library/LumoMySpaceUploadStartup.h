#pragma once

// Makes the material upload known by name: the class registry and the screen maker of
// "LumoMySpaceUploadDataViewController" ({uploadDataType: 1 picture, 2 voice}), which the
// materials tab pushes. Done at start-up; registerScreens may be called again (tests forget the
// makers between cases).
class LumoMySpaceUploadStartup {
public:
    static bool registerScreens();
};
