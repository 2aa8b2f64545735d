#include "training/LumoManageClassNoticeCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/data/LumoSandglass.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"

namespace {

double noticeTextWidth() { return kit::Screen::main().size().width - 2 * LumoManageClassNoticeCell::kInset; }

graphics::Font noticeContentFont() { return graphics::Font::system(LumoManageClassNoticeCell::kContentFontSize); }

} // namespace

LumoManageClassNoticeCell::LumoManageClassNoticeCell() : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

std::shared_ptr<LumoManageClassNoticeCell> LumoManageClassNoticeCell::initWithClassNotice(
    std::shared_ptr<LumoManageClassNoticeInfo> notice, bool isShowsNotice)
{
    auto cell = std::make_shared<LumoManageClassNoticeCell>();
    cell->classNotice_ = notice ? std::move(notice) : std::make_shared<LumoManageClassNoticeInfo>();
    cell->noticeContent_ = cell->classNotice_->content.str();
    cell->isShowsNotice_ = isShowsNotice;
    cell->layout();
    if (cell->showsButton_) {
        std::weak_ptr<LumoManageClassNoticeCell> weak = cell;
        cell->showsButton_->addAction(
            kit::ControlEvent::TouchUpInside,
            [weak](kit::Control&) {
                if (auto tapped = weak.lock())
                    tapped->clickShowsButton();
            },
            cell.get());
    }
    return cell;
}

std::shared_ptr<kit::Label> LumoManageClassNoticeCell::defaultNoticeLabelWithNotice()
{
    return UILabelResize::initResizeLabelWithLines(kFoldedLines, noticeTextWidth(), noticeContentFont());
}

std::shared_ptr<kit::Label> LumoManageClassNoticeCell::contentLabelWithContent(const std::string& content)
{
    return UILabelResize::initResizeLabelWithText(content, noticeTextWidth(), noticeContentFont());
}

void LumoManageClassNoticeCell::layout()
{
    const double screenWidth = kit::Screen::main().size().width;
    const double width = noticeTextWidth();
    kit::View& host = contentView() ? *contentView() : static_cast<kit::View&>(*this);

    titleLabel_ = UILabelResize::initResizeLabelWithText(
        classNotice_->title.str(), width, graphics::Font::system(kTitleFontSize));
    titleLabel_->setTextColor(kTitleColor);
    UIViewFrame::setOrigin(*titleLabel_, {kInset, kTitleTop});

    const double full = UIViewFrame::height(*contentLabelWithContent(noticeContent_));
    const double four = UIViewFrame::height(*defaultNoticeLabelWithNotice());
    const bool folds = full > four;
    const bool folded = folds && !isShowsNotice_;

    const double textTop = UIViewFrame::height(*titleLabel_) + kTitleTop + kGap;
    noticeLabel_ = std::make_shared<LumoEmojiLabel>(kit::Rect{kInset, textTop, width, 0});
    noticeLabel_->setFont(noticeContentFont());
    noticeLabel_->setTextColor(kTextColor);
    noticeLabel_->setTextAlignment(kit::TextAlignment::Left);
    noticeLabel_->setNumberOfLines(folded ? kFoldedLines : 0);
    noticeLabel_->setEmojiText(noticeContent_);
    const double textHeight = folded ? four : full;
    noticeLabel_->setFrame({kInset, textTop, width, textHeight});

    const double timeTop = textTop + textHeight + kGap;
    timeLabel_ = UILabelResize::initResizeLabelWithText(
        LumoSandglass::passedTimeWithTimestamp(foundation::Value(classNotice_->publishTimestamp)), width,
        graphics::Font::system(kTimeFontSize));
    timeLabel_->setTextColor(kTextColor);
    UIViewFrame::setOrigin(*timeLabel_, {kInset, timeTop});

    height_ = timeTop + UIViewFrame::height(*timeLabel_) + kGap;
    setFrame({0, 0, screenWidth, height_});

    host.addSubview(titleLabel_);
    host.addSubview(noticeLabel_);
    host.addSubview(timeLabel_);

    if (!folds)
        return;
    showsButton_ = std::make_shared<kit::Button>(kit::Rect{screenWidth - kInset - kShowsButtonSize.width,
        timeTop - kShowsButtonRaise, kShowsButtonSize.width, kShowsButtonSize.height});
    showsButton_->setImage(LumoBundleImage::named(kShowsButtonImageName));
    if (isShowsNotice_ && showsButton_->imageView())
        showsButton_->imageView()->setTransform(kit::Transform::scale(1, -1));
    host.addSubview(showsButton_);
}

void LumoManageClassNoticeCell::clickShowsButton()
{
    if (auto listener = delegate.lock())
        listener->clickNoticeCellShowsButton(*this);
}
