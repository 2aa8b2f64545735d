#pragma once

// One row of another user's profile: a title on the left and the record's value on the right,
// 44 high. Rows: section 0 the gender; section 1 the e-mail, the organisation, the department
// (shortened to its last two levels, cut at the tail, with a disclosure indicator) and the
// position. A missing record or field shows an empty value.
#include "foundations/personal/PersonalInfo.h"

#include "platform/kit/Label.h"
#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class OtherPersonInfoCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 44;
    static constexpr long kDepartmentSection = 1;
    static constexpr long kDepartmentRow = 2;

    // initWithPersonalInfo:IndexPath:
    OtherPersonInfoCell(const std::shared_ptr<PersonalInfo>& info, const kit::IndexPath& indexPath);

    // The title and the value of a row.
    static std::string titleForRow(const kit::IndexPath& indexPath);
    static std::string valueForRow(const PersonalInfo* info, const kit::IndexPath& indexPath);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& valueLabel() const { return valueLabel_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> valueLabel_;
};
