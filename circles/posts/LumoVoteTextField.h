#pragma once

// The text field of an option row of the vote editor; `index` is the option row it belongs to.
#include "platform/kit/text/TextField.h"

class LumoVoteTextField : public kit::TextField {
public:
    using kit::TextField::TextField;
    long index = 0;
};
