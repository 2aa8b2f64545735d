#pragma once

// The introduction of a new material, as one table cell: a free text (its length not limited)
// and a hint that materials can also be uploaded from a computer. A newline typed in the text
// closes the keyboard and inserts nothing, so the introduction never holds a line break. Its
// height is set when it is made.
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/text/TextView.h"

#include <memory>
#include <string>

class LumoMySpaceUplodDataIntroductionCell : public kit::TableViewCell, public kit::TextViewDelegate {
public:
    // The study web site's page for the user's own space.
    static constexpr const char* kMySpaceAddress = "study.lumo.cn/myspace";

    static std::shared_ptr<LumoMySpaceUplodDataIntroductionCell> initWithStyle(
        kit::TableViewCellStyle style, std::string reuseIdentifier);
    LumoMySpaceUplodDataIntroductionCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    bool textViewShouldChangeText(kit::TextView& textView, graphics::Range range, const std::string& text) override;

    const std::shared_ptr<kit::TextView>& introductionTextView() const { return introductionTextView_; }

private:
    void build();

    std::shared_ptr<kit::TextView> introductionTextView_;
};
