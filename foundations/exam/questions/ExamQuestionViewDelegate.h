#pragma once

// Told of the editing of a question view's answer field. Every operation is optional.
#include "platform/graphics/Range.h"

#include <string>

namespace kit {
class View;
} // namespace kit

class ExamQuestionViewDelegate {
public:
    virtual ~ExamQuestionViewDelegate() = default;
    virtual void didBeginEditingTextField(kit::View& /*textField*/, long /*tag*/) {}
    virtual void didEndEditingTextField(kit::View& /*textField*/, long /*tag*/) {}
    // `range` counts UTF-16 code units; false refuses the change.
    virtual bool shouldChangeTextField(
        kit::View& /*textField*/, graphics::Range /*range*/, const std::string& /*string*/, long /*tag*/)
    {
        return true;
    }
};
