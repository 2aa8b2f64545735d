/*
 * Shows a table of two sections with one row each, where the section number picks the dictionary
 * of `ruleConfig` to draw. Row heights and cells both go through createRuleViewWithIndex, so
 * whichever is asked first builds the box and later calls get the kept one. The configuration has
 * to be in place before the table first asks, because a kept box does not follow later changes to
 * it.
 */
#include "adventure/summary/LumoAdvantureRuleViewController.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

#include <cmath>
#include <cstdio>

namespace {

// The comma expression turns the registration into a value, so it runs while statics are
// initialised, before a page has to be made by its class name.
const bool lumoAdvantureRuleRegistered = (foundation::registerClasses<LumoAdvantureRuleViewController>(), true);

std::shared_ptr<kit::ImageView> lumoRuleImageView(const char* name, kit::Rect frame)
{
    auto imageView = std::make_shared<kit::ImageView>(frame);
    imageView->setImage(LumoBundleImage::named(name));
    return imageView;
}

} // namespace

void LumoAdvantureRuleViewController::viewDidLoad()
{
    (void)lumoAdvantureRuleRegistered;
    kit::ViewController::viewDidLoad();
    setEdgesForExtendedLayout(kit::RectEdges::None);
    setTitle(LumoLocalizedString::localized("规则说明"));
    const kit::Size screen = kit::Screen::main().size();
    view()->setBackgroundColor(kBackgroundColor);

    tableView_ = std::make_shared<kit::TableView>(
        kit::Rect{0, 0, screen.width, screen.height - kBarsHeight}, kit::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setBackgroundColor(kBackgroundColor);
    auto self = std::static_pointer_cast<LumoAdvantureRuleViewController>(shared_from_this());
    // These pointers share the controller's ownership but point at its data source and delegate
    // bases. The controller must therefore already be held by a shared_ptr when its view loads.
    tableView_->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
    tableView_->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
    view()->addSubview(tableView_);
    tableView_->reloadData();
}

std::shared_ptr<kit::View> LumoAdvantureRuleViewController::createRuleViewWithIndex(long index)
{
    // An index past the end reads as an empty dictionary: an introduction box.
    const foundation::JsonReader box =
        index < 0 ? foundation::JsonReader() : foundation::JsonReader(ruleConfig.json()).at(std::size_t(index));
    // The presence of the key decides, not its contents: an empty `Rules` list still makes a rules
    // box.
    const bool isRules = box.contains("Rules");
    if (const auto& kept = isRules ? ruleView_ : introduceView_)
        return kept;

    // A screen 320 wide gives a box of 320 - 24 = 296. The start height only fills the frame until
    // the content has been measured; both branches below replace it.
    const double width = kit::Screen::main().size().width - 2 * kBoxInset;
    auto view = std::make_shared<kit::View>(kit::Rect{kBoxInset, kBoxInset, width, kBoxStartHeight});
    view->setBackgroundColor(graphics::Color::white());

    char marker[48];
    // Image numbers start at 1 and have two digits, so index 0 asks for "rush_bg_title01".
    std::snprintf(marker, sizeof marker, kMarkerImageFormat, index + 1);
    view->addSubview(lumoRuleImageView(marker, {{0, 0}, kMarkerSize}));
    view->addSubview(lumoRuleImageView(kTitleLineImageName, {0, kTitleLineY, width, kTitleLineHeight}));

    auto title = std::make_shared<kit::Label>(kit::Rect{{0, 0}, kTitleSize});
    UILabelResize::setText(*title, box["Title"].stringValue(), graphics::Font::system(kTitleFontSize), kTitleColor,
        graphics::TextAlignment::Left);
    // The anchor {0, 0.5} places the left edge at 15 and the vertical centre at 19, so a title 20
    // high spans 9 to 29 and stays above the line at 37.
    UIViewFrame::setPosition(*title, {kTitleLeft, kTitleCentreY}, {0, 0.5});
    view->addSubview(title);

    const graphics::Font textFont = graphics::Font::system(kTextFontSize);
    if (isRules) {
        double y = kContentTop;
        // For a box of 296 the rules get 296 - 38 - 10 = 248 points, which leaves the left column
        // to the bullets.
        const double ruleWidth = std::trunc(width - kRuleLeft - kRuleRightInset);
        for (const auto& rule : box["Rules"].arrayValue()) {
            auto point = lumoRuleImageView(kPointImageName, {0, 0, kPointSize, kPointSize});
            UIViewFrame::setPosition(*point, {kPointCentreX, y + kPointTop}, {0.5, 0});
            view->addSubview(point);
            auto label = UILabelResize::initResizeLabelWithText(foundation::JsonReader(rule).stringValue(), ruleWidth, textFont);
            UIViewFrame::setOrigin(*label, {kRuleLeft, y});
            view->addSubview(label);
            // The next rule starts below the measured label, cut to a whole point: a first label
            // 16.7 high gives 58 + 16.7 + 20 = 94.7, so the second starts at 94.
            y = std::trunc(y + UIViewFrame::height(*label) + kRuleGap);
        }
        // The gap added after the last rule serves as the bottom margin. With no rules the box is
        // 58 high.
        UIViewFrame::setHeight(*view, y);
        ruleView_ = view;
    } else {
        auto label = UILabelResize::initResizeLabelWithText(box["Content"].stringValue(), width - 2 * kBoxInset, textFont);
        UIViewFrame::setOrigin(*label, {kBoxInset, kContentTop});
        view->addSubview(label);
        // A text 50 high gives a box of 50 + 20 + 58 = 128.
        UIViewFrame::setHeight(*view, std::trunc(UIViewFrame::height(*label) + kRuleGap + kContentTop));
        introduceView_ = view;
    }
    return view;
}

std::optional<double> LumoAdvantureRuleViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // The first row is 18 higher than its box and the second 28: a box of 128 in section 1 makes a
    // row of 156. The box starts 12 down in the cell, so part of the extra height lies above it.
    return UIViewFrame::height(*createRuleViewWithIndex(indexPath.section)) + kRowSpacing + kSectionStep * double(indexPath.section);
}

std::shared_ptr<kit::TableViewCell> LumoAdvantureRuleViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::make_shared<kit::TableViewCell>();
    // The same calculation as the table's row height, so that cell and row agree. It also builds
    // the box if there is none yet.
    cell->setFrame({0, 0, UIViewFrame::width(table), heightForRow(table, indexPath).value_or(0)});
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kBackgroundColor);
    cell->contentView()->setBackgroundColor(kBackgroundColor);
    cell->contentView()->addSubview(createRuleViewWithIndex(indexPath.section));
    return cell;
}
