#pragma once

// What the answer option list reads of a choice question and of its options, without depending
// on the exam subsystem: its question and option records implement these. The readers carry a
// prefix of their own so that records whose fields are named `type`, `content` or `remark` can
// implement them next to those fields.
#include "platform/foundation/values/Text.h"

// A choice question: its kind and its limit on the number of selections.
class LumoExamQuestionReading {
public:
    virtual ~LumoExamQuestionReading() = default;
    // 1 single choice, 2 multiple choice, 3 true or false.
    virtual unsigned long questionType() const = 0;
    // 2 when the number of selections is limited.
    virtual unsigned long questionLimitSelect() const = 0;
    // The greatest number of selections when limited.
    virtual unsigned long questionLimitCount() const = 0;
};

// One option of a choice question.
class LumoExamOptionReading {
public:
    static constexpr long kImageOptionType = 2;

    virtual ~LumoExamOptionReading() = default;
    // The option text; absent for an option without text.
    virtual foundation::Text optionContent() const = 0;
    // kImageOptionType for an option shown as a picture.
    virtual long optionType() const = 0;
    // The picture address of an image option.
    virtual foundation::Text optionRemark() const = 0;
};
