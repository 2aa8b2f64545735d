/*
 * Lays out one table row of theme tiles, two side by side, and reports taps to a delegate.
 * shownIndexes decides which entries a row holds; heightWithThemeInfos and setThemeInfos both use
 * it, so a height can be computed without building a cell. setThemeInfos makes one tile for each
 * index, and the tile's button carries that index in its tag. clickThemeButton uses the tag to
 * find the entry in themeInfos_, so tiles and list have to be replaced together.
 */
#include "foundations/themes/LumoThemeCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <map>
#include <string>

namespace {

constexpr graphics::Color kThemeNameColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kTeacherNameColor = graphics::Color::rgb(102, 102, 102);
constexpr graphics::Color kShade = graphics::Color::rgb(0, 0, 0, 0.5);
constexpr double kPictureCornerRadius = 5;
constexpr double kHighlightCornerRadius = 3;
constexpr double kNameStripHeight = 18;
constexpr double kLabelHeight = 14;
constexpr double kTeacherTop = 8;
constexpr double kTeacherBottom = 5;

double screenWidth() { return kit::Screen::main().size().width; }

// Shipped pictures by name, read from disk once per screen scale (every tile of every cell
// shows them while its own picture loads).
const graphics::Image& shippedImage(const std::string& name)
{
    static std::map<std::pair<std::string, double>, graphics::Image> images;
    // The scale is part of the key, so a change of screen scale loads the picture anew and does
    // not reuse one read for another scale.
    const auto key = std::make_pair(name, kit::Screen::main().scale());
    auto found = images.find(key);
    // A null image is not accepted as a cached result: the next call tries the load again.
    if (found == images.end() || found->second.isNull())
        found = images.insert_or_assign(key, LumoBundleImage::named(name)).first;
    // std::map does not move its entries when others are added, so the returned reference stays
    // valid.
    return found->second;
}

std::shared_ptr<kit::ImageView> pictureView(const kit::Rect& frame, const foundation::Text& url, double cornerRadius,
    const char* placeholder)
{
    auto picture = std::make_shared<kit::ImageView>(frame);
    picture->layer().setCornerRadius(cornerRadius);
    // Clipping cuts the picture itself to the rounded corners.
    picture->setClipsToBounds(true);
    UIImageViewUrlString::setImageWithUrlString(*picture, url, shippedImage(placeholder));
    return picture;
}

std::shared_ptr<kit::Label> tileLabel(
    const kit::Rect& frame, const foundation::Text& text, double fontSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>(frame);
    label->setText(text.str());
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(kit::TextAlignment::Left);
    return label;
}

} // namespace

LumoThemeCell::LumoThemeCell(SharedThemeInfos themeInfos, long long row, unsigned long long interfaceType)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    // Construction and later refilling share this one path, so both give the same layout.
    setThemeInfos(std::move(themeInfos), row, interfaceType);
}

std::shared_ptr<LumoThemeCell> LumoThemeCell::initWithThemeInfos(
    SharedThemeInfos themeInfos, long long row, unsigned long long interfaceType)
{
    return std::make_shared<LumoThemeCell>(std::move(themeInfos), row, interfaceType);
}

std::shared_ptr<LumoThemeCell> LumoThemeCell::initWithThemeInfos(
    const ThemeInfos& themeInfos, long long row, unsigned long long interfaceType)
{
    // The list is copied, so entries the caller later adds or removes do not reach the cell. The
    // overload above shares the caller's list.
    return initWithThemeInfos(std::make_shared<const ThemeInfos>(themeInfos), row, interfaceType);
}

// The screen width less the left margin, the right margin and the gap between the tiles, halved.
// With margins of 15, a 375-point screen would give (375 - 45) / 2 = 165.
double LumoThemeCell::tileWidth() { return (screenWidth() - 2 * kMargin - kMargin) / 2; }

double LumoThemeCell::tileHeight(unsigned long long interfaceType)
{
    const double w = tileWidth();
    // The picture is half as high as it is wide; below it come 8 points, the teacher's head and 5
    // points.
    if (interfaceType == LumoThemeInfo::kTypeColumn)
        return w / 2 + kTeacherTop + kTeacherHeadSize + kTeacherBottom;
    // themeViewWithThemeInfo writes out the same sum for its frame. Change both together, or the
    // computed height and the built cell will differ.
    return w / 2 + kThemeStripHeight;
}

std::vector<std::size_t> LumoThemeCell::shownIndexes(std::size_t count, long long row, unsigned long long interfaceType)
{
    std::vector<std::size_t> indexes;
    // This must come before the cast, which would turn a negative row into a huge unsigned number.
    if (row < 0)
        return indexes;
    const auto r = static_cast<std::size_t>(row);
    if (interfaceType == LumoThemeInfo::kTypeTopical) {
        // From row x n, at most n: the whole list for row 0, nothing after it.
        for (std::size_t index = r * count; index < count && index < (r + 1) * count; ++index)
            indexes.push_back(index);
        return indexes;
    }
    // Two entries to a row: of 5 entries, row 0 holds 0 and 1, row 2 holds only 4, and row 3 holds
    // none.
    for (std::size_t index = 2 * r; index < count && index <= 2 * r + 1; ++index)
        indexes.push_back(index);
    return indexes;
}

double LumoThemeCell::heightWithThemeInfos(std::size_t count, long long row, unsigned long long interfaceType)
{
    const std::size_t shown = shownIndexes(count, row, interfaceType).size();
    // An empty row keeps just the top space. Without this return a topical row would compute rows
    // - 1 from an unsigned 0 and wrap around.
    if (shown == 0)
        return kTop;
    const double h = tileHeight(interfaceType);
    // A topical row stacks its tiles in lines of two, rounded up: 5 tiles make 3 lines and a
    // height of kTop + 3h.
    const std::size_t rows = interfaceType == LumoThemeInfo::kTypeTopical ? (shown + 1) / 2 : 1;
    return kTop + static_cast<double>(rows - 1) * h + h;
}

void LumoThemeCell::setThemeInfos(SharedThemeInfos themeInfos, long long row, unsigned long long interfaceType)
{
    interfaceType_ = interfaceType;
    // A null list becomes an empty one, so themeInfos_ can be dereferenced without a check here
    // and in clickThemeButton.
    themeInfos_ = themeInfos ? std::move(themeInfos) : std::make_shared<const ThemeInfos>();
    const ThemeInfos& infos = *themeInfos_;
    // Tiles of an earlier fill must leave the content view before the vector is cleared, or they
    // would stay on screen beneath the new ones.
    for (const auto& tile : tiles_)
        tile->removeFromSuperview();
    tiles_.clear();
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    const double w = tileWidth();
    double x = kMargin;
    double y = kTop;
    // Starts at kTop so that a row without tiles ends up as high as heightWithThemeInfos says.
    double height = kTop;
    const auto indexes = shownIndexes(infos.size(), row, interfaceType_);
    for (std::size_t position = 0; position < indexes.size(); ++position) {
        const std::size_t index = indexes[position];
        const LumoThemeInfo empty{};
        // A null entry is drawn as an empty tile and keeps its place, so the tiles after it do not
        // shift.
        const LumoThemeInfo& info = infos[index] ? *infos[index] : empty;
        auto tile = interfaceType_ == LumoThemeInfo::kTypeColumn ? columnViewWithThemeInfo(info, index)
                                                                 : themeViewWithThemeInfo(info, index);
        // The builder has already chosen the height; only the position and width are set here.
        const double tileHeight = tile->frame().height();
        tile->setFrame({x, y, w, tileHeight});
        contentView()->addSubview(tile);
        tiles_.push_back(tile);
        height = y + tileHeight;
        // Other types place their tiles on one line. A topical list goes right after an even
        // position, then back left and one tile down after an odd one, so three tiles land left,
        // right, and left on the second line.
        if (interfaceType_ != LumoThemeInfo::kTypeTopical) {
            x += w + kMargin;
        } else if (position % 2 == 0) {
            x = kMargin + w + kMargin;
        } else {
            x = kMargin;
            y += tileHeight;
        }
    }
    // The cell takes the height of its last line, which is the value height() returns.
    setFrame({0, 0, screenWidth(), height});
}

double LumoThemeCell::height() const { return frame().height(); }

std::shared_ptr<kit::Button> LumoThemeCell::tapButton(const kit::Rect& frame, std::size_t index)
{
    auto button = std::make_shared<kit::Button>(frame);
    // The tag is the index in the whole list, not the position in this row: the left tile of row 2
    // in a two-to-a-row list has tag 4.
    button->setTag(static_cast<int>(index));
    // One shade image serves every tile.
    static const graphics::Image shade = UIImageFillColor::imageWithFillColor(kShade);
    button->setBackgroundImage(shade, kit::ControlStates::Highlighted);
    button->layer().setCornerRadius(kHighlightCornerRadius);
    button->setClipsToBounds(true);
    // The cell owns its tiles and their buttons, so it outlives every tap they send.
    button->addAction(
        kit::ControlEvent::TouchUpInside, [this](kit::Control& control) { clickThemeButton(control); }, this);
    return button;
}

std::shared_ptr<kit::View> LumoThemeCell::themeViewWithThemeInfo(const LumoThemeInfo& info, std::size_t index)
{
    const double w = tileWidth();
    auto tile = std::make_shared<kit::View>(kit::Rect(0, 0, w, w / 2 + kThemeStripHeight));
    tile->addSubview(pictureView({0, 0, w, w / 2}, info.imageUrl, kPictureCornerRadius,
        UIImageViewUrlString::kPlaceholderImageName));
    auto strip = std::make_shared<kit::View>(kit::Rect(0, w / 2, w, kThemeStripHeight));
    strip->addSubview(tileLabel({0, 10, w, kLabelHeight}, info.name, 13, kThemeNameColor));
    tile->addSubview(strip);
    // Added last, the button lies over the picture and the name, so a tap anywhere on the tile
    // reaches it.
    tile->addSubview(tapButton(tile->bounds(), index));
    return tile;
}

std::shared_ptr<kit::View> LumoThemeCell::columnViewWithThemeInfo(const LumoThemeInfo& info, std::size_t index)
{
    const double w = tileWidth();
    auto tile = std::make_shared<kit::View>(kit::Rect(0, 0, w, tileHeight(LumoThemeInfo::kTypeColumn)));
    tile->addSubview(pictureView({0, 0, w, w / 2}, info.imageUrl, kPictureCornerRadius,
        UIImageViewUrlString::kPlaceholderImageName));

    // The strip covers the lowest 18 points of the picture, and its 14-point label sits 2 points
    // below the strip's top.
    auto strip = std::make_shared<kit::View>(kit::Rect(0, w / 2 - kNameStripHeight, w, kNameStripHeight));
    strip->setBackgroundColor(kShade);
    strip->addSubview(tileLabel({8, (kNameStripHeight - kLabelHeight) / 2, w - 16, kLabelHeight}, info.name, 13,
        graphics::Color::white()));
    tile->addSubview(strip);

    // Without a teacher the row stays empty but keeps its height.
    const bool hasTeacher = info.teacherId.integerValue() >= 1;
    const double headTop = w / 2 + kTeacherTop;
    // A radius of half the side makes the head a circle.
    auto head = pictureView({5, headTop, kTeacherHeadSize, kTeacherHeadSize}, info.teacherImageUrl,
        kTeacherHeadSize / 2, "teacher_head");
    head->setHidden(!hasTeacher);
    tile->addSubview(head);
    auto teacher = tileLabel({34, headTop + (kTeacherHeadSize - kLabelHeight) / 2, w - kTeacherHeadSize - 15, kLabelHeight},
        info.teacherName, 14, kTeacherNameColor);
    teacher->setHidden(!hasTeacher);
    tile->addSubview(teacher);

    // Only the picture and the name strip over it respond to a tap; the teacher's line below lies
    // outside the button.
    tile->addSubview(tapButton({0, 0, w, w / 2}, index));
    return tile;
}

void LumoThemeCell::clickThemeButton(kit::Control& button)
{
    // The locked pointer keeps the delegate alive until the call below returns.
    const auto delegate = delegate_.lock();
    const auto index = static_cast<std::size_t>(button.tag());
    // The sign is tested on the tag itself, since index is unsigned and cannot show it.
    if (!delegate || button.tag() < 0 || index >= themeInfos_->size())
        return;
    if (auto* tapped = dynamic_cast<kit::Button*>(&button))
        delegate->didClickThemeButton(*tapped, (*themeInfos_)[index]);
}
