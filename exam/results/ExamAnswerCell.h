#pragma once

// A fixed cell layout for one answered question: a grey header with a red label, a separator
// line below it and a white answer area. No screen uses it yet.
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class Label;
class View;
} // namespace kit

class ExamAnswerCell : public kit::TableViewCell {
public:
    static constexpr double kHeaderHeight = 65;
    static constexpr double kAnswerHeight = 230;
    static constexpr const char* kLineImageName = "btn_line_qian_";

    explicit ExamAnswerCell(std::string reuseIdentifier = {});

    const std::shared_ptr<kit::View>& questionView() const { return questionView_; }
    const std::shared_ptr<kit::Label>& questionLabel() const { return questionLabel_; }
    const std::shared_ptr<kit::View>& answerView() const { return answerView_; }

private:
    std::shared_ptr<kit::View> questionView_;
    std::shared_ptr<kit::Label> questionLabel_;
    std::shared_ptr<kit::View> answerView_;
};
