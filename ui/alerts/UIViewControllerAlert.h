#pragma once

// The plain notice of the pickers: a system alert titled "温馨提示" with the message and
// one button "确定", tag 1001. A tap only closes it. Main thread only.
#include "platform/kit/overlays/AlertController.h"

#include <memory>
#include <string_view>

class UIViewControllerAlert {
public:
    static constexpr int kAlertTag = 1001;

    static std::shared_ptr<kit::AlertController> showAlertWithMessage(std::string_view message);
};
