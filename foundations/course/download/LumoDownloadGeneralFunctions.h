#pragma once

// The shared footer base of the download pages: screen wide, 48 high, light grey, with a
// hairline along its top edge.
#include <memory>

namespace kit {
class View;
}

class LumoDownloadGeneralFunctions {
public:
    static constexpr double kFooterHeight = 48;
    // The gap the download centre keeps below a page's footer (its segmented bar).
    static constexpr double kPageTop = 58;

    static std::shared_ptr<kit::View> footerView();
};
