/*
 * Builds the about page as a single table: the header and footer views measure their own content
 * and set their own height, and the rows come from itemsConfig_. viewDidLoad wires these together
 * and fills itemsConfig_ just before the reload, so the row callbacks have data to index. Display
 * name and version are read from LumoClientInfo::current(), and the layout works from the main
 * screen's width, not from the view's bounds.
 */
#include "personal/settings/AboutUsViewController.h"
#include "personal/settings/SettingsStyle.h"

#include "api/LumoClientInfo.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

#include <cmath>

namespace {

// The header's offsets depend on each other: the icon ends at 30 + 72 = 102, ten above the name at
// 112, and the name ends at 132, ten above the paragraph at 142. A taller element means moving
// those below it.
constexpr double kAboutIconTop = 30;
constexpr double kAboutNameTop = 112;
constexpr kit::Size kAboutNameSize{150, 20};
constexpr double kAboutParagraphTop = 142;
// Covers both sides together: a width of 375 leaves a paragraph of 345, which centring gives 15 on
// each side.
constexpr double kAboutParagraphInset = 30;
constexpr double kAboutHeaderBottom = 30;
constexpr kit::Size kAboutNoticeSize{200, 20};
constexpr double kAboutNoticeTop = 20;
constexpr double kAboutRowTextSize = 16;
constexpr double kAboutRowLabelMaxWidth = 100;
constexpr double kAboutRowInset = 16;

const bool aboutUsViewControllerRegistered = (foundation::registerClasses<AboutUsViewController>(), true);

// The format with its one placeholder filled.
std::string aboutFilled(std::string_view format, const std::string& value)
{
    // Replaces the first mark only and does not scan the inserted value, so a name that itself
    // contains "%@" stays intact. A format without the mark comes back unchanged.
    std::string text(format);
    if (const auto at = text.find("%@"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

// Returns a label sized to its text with its origin at zero; the caller places it afterwards. Text
// measuring 40 keeps a width of 40, text measuring 130 is cut to the maximum of 100.
std::shared_ptr<kit::Label> aboutRowLabel(const std::string& text, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setText(text);
    label->setFont(graphics::Font::system(kAboutRowTextSize));
    label->setTextColor(color);
    const auto size = label->sizeThatFits({kAboutRowLabelMaxWidth, AboutUsViewController::kRowHeight});
    label->setFrame({0, 0, std::min(size.width, kAboutRowLabelMaxWidth), size.height});
    return label;
}

} // namespace

void AboutUsViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setTitle("关于我们");
    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(SettingsStyle::kPageColor);
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setTableHeaderView(createHeaderView());
    tableView_->setTableFooterView(createFooterView());
    // The pointers below share ownership with self but point at the interface part of this object.
    // The controller must already be held by a shared_ptr, or shared_from_this throws.
    auto self = std::static_pointer_cast<AboutUsViewController>(shared_from_this());
    tableView_->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
    tableView_->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
    view()->addSubview(tableView_);
    itemsConfig_ = {{"版本", "Version"}};
    tableView_->reloadData();
}

std::shared_ptr<kit::View> AboutUsViewController::createHeaderView()
{
    const double width = kit::Screen::main().size().width;
    // Keeps the icon on whole points: 375 / 2 = 187.5 becomes 187, so the 72-wide icon starts at
    // 151 and not at 151.5.
    const double centre = std::trunc(width / 2);
    const auto facts = LumoClientInfo::current();
    // The height stays zero until the paragraph has been measured; it is set in the last step.
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    header->setBackgroundColor(SettingsStyle::kPageColor);

    auto icon = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kIconSize, kIconSize});
    icon->setImage(LumoBundleImage::named(kIconName));
    UIViewFrame::setPosition(*icon, {centre, kAboutIconTop}, {0.5, 0});
    header->addSubview(icon);

    auto name = std::make_shared<kit::Label>(kit::Rect{0, 0, kAboutNameSize.width, kAboutNameSize.height});
    name->setText(facts.displayName);
    name->setFont(graphics::Font::boldSystem(SettingsStyle::kTextSize));
    name->setTextColor(SettingsStyle::kTitleColor);
    name->setTextAlignment(kit::TextAlignment::Center);
    UIViewFrame::setPosition(*name, {width / 2, kAboutNameTop}, {0.5, 0});
    header->addSubview(name);

    auto paragraph = std::make_shared<kit::Label>();
    paragraph->setNumberOfLines(0);
    paragraph->setFont(graphics::Font::system(SettingsStyle::kTextSize));
    paragraph->setTextColor(SettingsStyle::kTitleColor);
    paragraph->setBackgroundColor(graphics::Color::clear());
    paragraph->setText(aboutFilled(kIntroductionFormat, facts.displayName));
    const double paragraphWidth = width - kAboutParagraphInset;
    // The very large height limit lets the text wrap to as many lines as it needs at this width.
    const double paragraphHeight = paragraph->sizeThatFits({paragraphWidth, 1e6}).height;
    paragraph->setFrame({0, 0, paragraphWidth, paragraphHeight});
    UIViewFrame::setPosition(*paragraph, {width / 2, kAboutParagraphTop}, {0.5, 0});
    header->addSubview(paragraph);

    // A paragraph 60.4 high gives 142 + 60.4 + 30 = 232.4, cut to 232.
    UIViewFrame::setHeight(*header, std::trunc(kAboutParagraphTop + paragraphHeight + kAboutHeaderBottom));
    return header;
}

std::shared_ptr<kit::View> AboutUsViewController::createFooterView()
{
    const double width = kit::Screen::main().size().width;
    auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    footer->setBackgroundColor(SettingsStyle::kPageColor);
    auto notice = std::make_shared<kit::Label>(kit::Rect{0, 0, kAboutNoticeSize.width, kAboutNoticeSize.height});
    notice->setText(kNotice);
    notice->setFont(graphics::Font::system(SettingsStyle::kTextSize));
    notice->setTextColor(SettingsStyle::kDetailColor);
    notice->setTextAlignment(kit::TextAlignment::Center);
    UIViewFrame::setPosition(*notice, {width / 2, kAboutNoticeTop}, {0.5, 0});
    footer->addSubview(notice);
    // The notice plus equal space above and below: 20 + 2 * 20 = 60.
    UIViewFrame::setHeight(*footer, std::trunc(kAboutNoticeSize.height + 2 * kAboutNoticeTop));
    return footer;
}

long AboutUsViewController::numberOfRows(kit::TableView&, long) { return static_cast<long>(itemsConfig_.size()); }

std::optional<double> AboutUsViewController::heightForRow(kit::TableView&, const kit::IndexPath&) { return kRowHeight; }

std::shared_ptr<kit::TableViewCell> AboutUsViewController::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const double width = kit::Screen::main().size().width;
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, std::string());
    cell->setFrame({0, 0, width, kRowHeight});
    auto name = aboutRowLabel(itemsConfig_[static_cast<std::size_t>(indexPath.row)].Name, SettingsStyle::kTitleColor);
    UIViewFrame::setPosition(*name, {kAboutRowInset, kRowHeight / 2}, {0, 0.5});
    cell->contentView()->addSubview(name);
    // The version is tied to the row's position and not to Item.Type, so a new entry placed ahead
    // of it would take over the version text.
    if (indexPath.row == 0) {
        auto version = aboutRowLabel(LumoClientInfo::current().shortVersion, SettingsStyle::kDetailColor);
        UIViewFrame::setPosition(*version, {width - kAboutRowInset, kRowHeight / 2}, {1, 0.5});
        cell->contentView()->addSubview(version);
    } else {
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    }
    return cell;
}

void AboutUsViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
}
