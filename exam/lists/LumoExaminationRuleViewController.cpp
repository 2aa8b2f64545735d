/*
 * Shows each rule as a card sized by its own texts. One function builds the card for both table
 * questions: the height step makes one just to measure it, and the cell step makes another to
 * show. The rules and the survey flag may be set before or after the view loads; the setters store
 * the value and refresh what already exists, and loading picks up the rest.
 */
#include "exam/lists/LumoExaminationRuleViewController.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

#include <cmath>
#include <string>

namespace {

constexpr graphics::Color kRuleBackground = graphics::Color::rgb(239, 239, 239);
constexpr double kRuleCardCornerRadius = 5;
constexpr double kRuleTitleFontSize = 16;
constexpr double kRuleTextFontSize = 14;

// A rule that is no object, a missing key and a value that is not text all give an empty text, so
// a damaged rule still gets a card.
std::string ruleText(const foundation::Json& rule, const char* key)
{
    if (!rule.is_object())
        return {};
    const auto found = rule.find(key);
    return found != rule.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

std::shared_ptr<LumoExaminationRuleViewController> LumoExaminationRuleViewController::initWithStyle(
    kit::TableViewStyle style)
{
    auto screen = std::make_shared<LumoExaminationRuleViewController>();
    screen->style_ = style;
    return screen;
}

void LumoExaminationRuleViewController::setRules(foundation::Json rules)
{
    // Keeps rules_ an array at all times, so its size is the row count and a row number can index
    // it.
    rules_ = rules.is_array() ? std::move(rules) : foundation::Json::array();
    if (tableView_)
        tableView_->reloadData();
}

void LumoExaminationRuleViewController::setIsSurvey(bool isSurvey)
{
    isSurvey_ = isSurvey;
    if (isViewLoaded())
        updateTitle();
}

void LumoExaminationRuleViewController::updateTitle()
{
    setTitle(LumoLocalizedString::localized(isSurvey_ ? "调研说明" : "考试练习说明"));
}

void LumoExaminationRuleViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    updateTitle();
    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), style_);
    tableView_->setBackgroundColor(kRuleBackground);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    // Both pointers below share ownership with the screen while pointing at its interface parts,
    // so the screen must already be held by a shared_ptr here.
    auto self = std::static_pointer_cast<LumoExaminationRuleViewController>(shared_from_this());
    tableView_->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
    tableView_->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
    view()->addSubview(tableView_);
    tableView_->reloadData();
}

std::shared_ptr<kit::View> LumoExaminationRuleViewController::creatTheRuleViewWithIndex(long row) const
{
    const double screenWidth = kit::Screen::main().size().width;
    // A screen 375 wide gives a card 351 wide, texts 327 wide and a left edge at 12; truncation
    // keeps the card width whole on fractional screen widths.
    const double cardWidth = std::trunc(screenWidth - 2 * kCardInset);
    const double textWidth = cardWidth - 2 * kCardInset;
    // A row outside the list becomes a null rule and so a card with two empty texts.
    const foundation::Json rule =
        row >= 0 && row < static_cast<long>(rules_.size()) ? rules_[static_cast<std::size_t>(row)] : foundation::Json();

    auto card = std::make_shared<kit::View>(kit::Rect{(screenWidth - cardWidth) / 2, kCardInset, cardWidth, 0});
    card->setBackgroundColor(graphics::Color::white());
    card->layer().setCornerRadius(kRuleCardCornerRadius);
    card->setClipsToBounds(true);

    auto title = UILabelResize::initResizeLabelWithText(
        ruleText(rule, kTitleKey), textWidth, graphics::Font::system(kRuleTitleFontSize), false);
    UIViewFrame::setOrigin(*title, {kCardInset, kCardInset});
    card->addSubview(title);
    const double titleHeight = UIViewFrame::height(*title);

    auto text = UILabelResize::initResizeLabelWithText(
        ruleText(rule, kRuleKey), textWidth, graphics::Font::system(kRuleTextFontSize), false);
    UIViewFrame::setOrigin(*text, {kCardInset, titleHeight + 2 * kCardInset});
    card->addSubview(text);

    // Gaps of 12 lie above, between and below the texts: a title 20 high and a text 40 high put
    // the text at y 44 and make the card 96 high.
    UIViewFrame::setHeight(*card, titleHeight + 3 * kCardInset + UIViewFrame::height(*text));
    return card;
}

long LumoExaminationRuleViewController::numberOfRows(kit::TableView&, long) { return static_cast<long>(rules_.size()); }

std::optional<double> LumoExaminationRuleViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // Adds the 12 above the card and 12 below it, so a card of 96 needs a row of 120.
    return UIViewFrame::height(*creatTheRuleViewWithIndex(indexPath.row)) + 2 * kCardInset;
}

std::shared_ptr<kit::TableViewCell> LumoExaminationRuleViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "LumoExaminationRuleCell");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kRuleBackground);
    cell->contentView()->addSubview(creatTheRuleViewWithIndex(indexPath.row));
    return cell;
}
