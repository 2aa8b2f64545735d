#pragma once

// The two rows of one competency on the competency search page: the title row (theme bar, name,
// arrow) and the body row (one icon button per child competency, two to a row, 51 points per
// row). The body row's height rule is LumoNewSearchCompetencyCell::Calculation.
#include "foundations/course/records/LumoSearchCompetencyInfo.h"
#include "foundations/course/search/LumoSearchCompetencyInfoButton.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoNewSearchCompetencyCell;

// What a body row reports when a child is tapped. Every operation is optional: the row calls
// the first one whose `answers...` is true, in the order declared.
class LumoNewSearchCompetencyCellDelegate {
public:
    virtual ~LumoNewSearchCompetencyCellDelegate() = default;

    virtual bool answersCompetencyInfoIndex() const { return false; }
    virtual void delegateWithCompetencyInfo(const std::shared_ptr<LumoSearchCompetencyInfo>&, long) {}
    virtual bool answersIndexPathIndex() const { return false; }
    virtual void delegateWithIndexPath(const kit::IndexPath&, long) {}
    virtual bool answersCompetencyInfoIndexObject() const { return false; }
    virtual void delegateWithCompetencyInfo(
        const std::shared_ptr<LumoSearchCompetencyInfo>&, long, LumoNewSearchCompetencyCell&) {}
};

class LumoNewSearchCompetencyCell : public kit::TableViewCell {
public:
    // The body row's height rule.
    struct Calculation {
        static constexpr double kRowHeight = 51;
        static constexpr double kMargin = 16;
        // 0 for no children, else 51 per row of two plus 16.
        static double checkRowHeightWithInfos(const LumoSearchCompetencyInfo::List& infos);
    };

    LumoNewSearchCompetencyCell(kit::TableViewCellStyle style, std::string reuseIdentifier,
        std::optional<kit::IndexPath> indexPath = std::nullopt);

    std::shared_ptr<LumoNewSearchCompetencyCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoNewSearchCompetencyCellDelegate>& delegate) { delegate_ = delegate; }
    const std::optional<kit::IndexPath>& indexPath() const { return indexPath_; }

    // Builds the row's content for the competency; the base adds nothing.
    virtual void setupWithInfo(const std::shared_ptr<LumoSearchCompetencyInfo>& info);

    // The three ways a row is made; each sets the row up with the competency.
    template <class Cell>
    static std::shared_ptr<Cell> initWithStyle(kit::TableViewCellStyle style, std::string reuseIdentifier,
        const std::shared_ptr<LumoSearchCompetencyInfo>& info,
        std::optional<kit::IndexPath> indexPath = std::nullopt)
    {
        auto cell = std::make_shared<Cell>(style, std::move(reuseIdentifier), indexPath);
        cell->setupWithInfo(info);
        return cell;
    }
    template <class Cell>
    static std::shared_ptr<Cell> initWithSize(kit::Size size, const std::shared_ptr<LumoSearchCompetencyInfo>& info)
    {
        auto cell = std::make_shared<Cell>(kit::TableViewCellStyle::Default, std::string(), std::nullopt);
        cell->setFrame(kit::Rect({0, 0}, size));
        cell->setupWithInfo(info);
        return cell;
    }

private:
    std::weak_ptr<LumoNewSearchCompetencyCellDelegate> delegate_;
    std::optional<kit::IndexPath> indexPath_;
};

// Row 0 of a competency: its name between a theme-coloured bar and an arrow, over a hairline.
class LumoNewSearchCompetencyTitleCell : public LumoNewSearchCompetencyCell {
public:
    static constexpr double kHeight = 39;
    using LumoNewSearchCompetencyCell::LumoNewSearchCompetencyCell;

    const std::shared_ptr<LumoSearchCompetencyInfo>& competencyInfo() const { return competencyInfo_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::ImageView>& themeBar() const { return themeBar_; }
    const std::shared_ptr<kit::ImageView>& arrowView() const { return arrowView_; }
    const std::shared_ptr<kit::ImageView>& bottomLine() const { return bottomLine_; }

    void setupWithInfo(const std::shared_ptr<LumoSearchCompetencyInfo>& info) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<LumoSearchCompetencyInfo> competencyInfo_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::ImageView> themeBar_;
    std::shared_ptr<kit::ImageView> arrowView_;
    std::shared_ptr<kit::ImageView> bottomLine_;
};

// Row 1 of a competency: its children as icon buttons in two columns.
class LumoNewSearchCompetencyBodyCell : public LumoNewSearchCompetencyCell {
public:
    static constexpr double kColumnX = 27;
    static constexpr double kFirstRowY = 14;
    static constexpr double kButtonHeight = 39;
    // Icon inset, icon, gaps around the title: the button is the title's width plus these.
    static constexpr double kButtonExtraWidth = 8 + 5 + 10 + 23;
    using LumoNewSearchCompetencyCell::LumoNewSearchCompetencyCell;

    // Kept empty; the buttons are the content view's subviews.
    const std::vector<std::shared_ptr<LumoSearchCompetencyInfoButton>>& infoButtons() const { return infoButtons_; }
    // The child buttons in child order.
    std::vector<std::shared_ptr<LumoSearchCompetencyInfoButton>> childButtons() const;

    void setupWithInfo(const std::shared_ptr<LumoSearchCompetencyInfo>& info) override;
    // Tells the delegate about the tapped child.
    void clickButtonDelegateWithBtn(LumoSearchCompetencyInfoButton& button);

private:
    std::vector<std::shared_ptr<LumoSearchCompetencyInfoButton>> infoButtons_;
};
