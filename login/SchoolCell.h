#pragma once

// The rows of the school screens. A school row shows a school's name (and, for the fixed first
// row of the list, a hint that it stands for schools not listed); a tip row shows "当前省份:"
// followed by the located province or the locating state, with a "选择" button that asks the
// delegate to open the province picker once locating has ended (tip type 1). Every row is 44 pt.
#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class Button;
class Control;
class Label;
} // namespace kit

class SchoolCell;
class SchoolInfo;

class SchoolCellDelegate {
public:
    virtual ~SchoolCellDelegate() = default;
    virtual void didSelectButtonPassTipType(unsigned long /*tipType*/) {}
};

class SchoolCell : public kit::TableViewCell {
public:
    // While locating, and once the province is known or locating failed.
    static constexpr unsigned long kTipLocating = 0;
    static constexpr unsigned long kTipLocated = 1;

    static double height() { return 44; }

    // A school row; the hint shows only for row 0 of section 0 of the main table.
    SchoolCell(const SchoolInfo& info, const kit::IndexPath& indexPath, bool isSearchResultCell);
    // The tip row of the province screen.
    SchoolCell(unsigned long tipType, const std::string& content);

    unsigned long tipType() const { return tipType_; }
    std::shared_ptr<SchoolCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SchoolCellDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& hintLabel() const { return hintLabel_; }
    const std::shared_ptr<kit::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<kit::Button>& tipButton() const { return button_; }

private:
    std::shared_ptr<kit::Label> createSchoolNameLabelWithSchoolInfo(const SchoolInfo& info);
    std::shared_ptr<kit::Button> createButtonWithTitle(const std::string& title);
    void selectButton();

    unsigned long tipType_ = 0;
    std::weak_ptr<SchoolCellDelegate> delegate_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> hintLabel_;
    std::shared_ptr<kit::Label> tipLabel_;
    std::shared_ptr<kit::Button> button_;
};
