#pragma once

// The login award: asks the service whether logging in earned a draw and, when it did, opens
// the lottery board over the given screen at once. A failing request or an answer without an
// activity shows nothing. Main thread only.
#include "api/LumoSharedRequest.h"

#include "platform/kit/ViewController.h"

#include <memory>
#include <string>

class UIViewControllerBusiness {
public:
    // The screen is held weakly while the answer is out.
    static LumoSharedRequest::Transfer aWardOfLoginWithEnterObjType(
        const std::string& enterObjType, const std::shared_ptr<kit::ViewController>& controller);
};
