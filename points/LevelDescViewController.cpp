/*
 * Feeds the level table: it picks the request to send, turns each stored record into a row and
 * draws a fixed column header. The hooks share levelDescInfos_, which clearRecords empties,
 * appendRecord extends and cellForRecord reads by position. Rows therefore follow the order in
 * which records were appended.
 */
#include "points/LevelDescViewController.h"

#include "points/LevelDescCell.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

#include "platform/foundation/values/Class.h"

namespace {
// Runs at static initialisation, so the class is registered before an instance is asked for by
// name.
const bool lumoLevelDescViewControllerRegistered = (foundation::registerClasses<LevelDescViewController>(), true);
} // namespace

LevelDescViewController::LevelDescViewController()
{
    (void)lumoLevelDescViewControllerRegistered;
}

LumoNetworkRequest::Transfer LevelDescViewController::sendRequest(
    const foundation::Value& userId, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure)
{
    return LumoSharedRequestForPersonal::GetLevelDescUserId(userId, std::move(success), std::move(failure));
}

std::shared_ptr<kit::TableViewCell> LevelDescViewController::cellForRecord(std::size_t index)
{
    // The access is unchecked: index must be below recordCount().
    return LevelDescCell::initWithLevelDesc(*levelDescInfos_[index]);
}

std::optional<double> LevelDescViewController::heightForHeader(kit::TableView&, long)
{
    return kHeaderHeight;
}

std::shared_ptr<kit::View> LevelDescViewController::viewForHeader(kit::TableView&, long)
{
    const double width = kit::Screen::main().size().width;
    const double middle = kHeaderHeight / 2;
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(graphics::Color::white());
    // The anchor is the point of the label that lands on position: {0, 0.5} is the middle of its
    // left edge, {0.5, 0.5} its centre. On a 375-point screen the columns sit at x = 22, 187.5 and
    // 280.
    const auto column = [&](const char* text, double maxWidth, kit::Point position, kit::Point anchor) {
        auto label = UILabelResize::initResizeLabelWithText(
            LumoLocalizedString::localized(text), maxWidth, graphics::Font::system(15), false);
        label->setTextColor(graphics::Color::rgb(153, 153, 153));
        UIViewFrame::setPosition(*label, position, anchor);
        header->addSubview(label);
    };
    column("等级", 50, {22, middle}, {0, 0.5});
    column("等级称号", 200, {width / 2, middle}, {0.5, 0.5});
    column("积分标准", 200, {width - 95, middle}, {0, 0.5});
    auto separator = LumoLineView::initWithSize({width, 0.5});
    // Anchored by its bottom edge, so the line covers 35.5 to 36 and stays inside the header.
    UIViewFrame::setPosition(*separator, {0, kHeaderHeight}, {0, 1});
    header->addSubview(separator);
    return header;
}
