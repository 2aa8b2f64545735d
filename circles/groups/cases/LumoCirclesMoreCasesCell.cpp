/*
 * Builds a case card once and refills it for each case it is given. The constructor creates the
 * three views without positions; setCaseInfo then stores the case, sets the constraints and fills
 * in picture and texts, in that order.
 */
#include "circles/groups/cases/LumoCirclesMoreCasesCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/LayoutConstraint.h"

LumoCirclesMoreCasesCell::LumoCirclesMoreCasesCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    image_ = std::make_shared<kit::ImageView>();
    image_->setContentMode(kit::ContentMode::ScaleToFill);
    image_->setClipsToBounds(true);
    termLabel_ = std::make_shared<kit::Label>();
    termLabel_->setFont(graphics::Font::system(kTermFontSize));
    awardsLabel_ = std::make_shared<kit::Label>();
    awardsLabel_->setFont(graphics::Font::system(kAwardsFontSize));
    awardsLabel_->setTextColor(kAwardsColor);
    awardsLabel_->setTextAlignment(kit::TextAlignment::Right);
    for (const auto& view : {std::static_pointer_cast<kit::View>(image_), std::static_pointer_cast<kit::View>(termLabel_),
             std::static_pointer_cast<kit::View>(awardsLabel_)})
        contentView()->addSubview(view);
}

void LumoCirclesMoreCasesCell::setCaseInfo(std::shared_ptr<LumoDiscussCaseInfo> caseInfo)
{
    // A null case becomes an empty one, so the two calls below can dereference caseInfo_ and a
    // reused card is still reset.
    caseInfo_ = caseInfo ? std::move(caseInfo) : std::make_shared<LumoDiscussCaseInfo>();
    setCellFrameWithCaseInfo(*caseInfo_);
    setDataWithCaseInfo(*caseInfo_);
}

void LumoCirclesMoreCasesCell::setCellFrameWithCaseInfo(const LumoDiscussCaseInfo&)
{
    kit::View& content = *contentView();
    // Remade rather than added, because this runs for every case a reused cell receives and
    // constraints would otherwise pile up.
    image_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(kInset);
        make.left().equalTo(content).offset(kInset);
        make.right().equalTo(content).offset(-kInset);
        // The picture gives up the strip at the bottom: in a row of 116 it ends at 116 - 26 = 90,
        // and both labels fill 90 to 116.
        make.bottom().equalTo(content).offset(-kStripHeight);
    });
    termLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*image_, kit::LayoutAttribute::Bottom);
        make.left().equalTo(content).offset(kInset);
        make.bottom().equalTo(content);
    });
    awardsLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*image_, kit::LayoutAttribute::Bottom);
        make.right().equalTo(content).offset(-kInset);
        make.bottom().equalTo(content);
    });
}

void LumoCirclesMoreCasesCell::setDataWithCaseInfo(const LumoDiscussCaseInfo& caseInfo)
{
    const graphics::Image placeholder = LumoBundleImage::named(kPlaceholderImageName);
    // A URL that is present but empty gets the placeholder at once; an absent one goes to the URL
    // helper, which has the same placeholder to fall back on.
    if (caseInfo.imgURL.hasValue() && caseInfo.imgURL.empty())
        image_->setImage(placeholder);
    else
        UIImageViewUrlString::setImageWithUrlString(*image_, caseInfo.imgURL, placeholder);
    termLabel_->setText(termText(caseInfo.caseNo));
    // The winners as the service words them; most cases have none yet.
    awardsLabel_->setText(caseInfo.winnersInfo.str());
}

std::string LumoCirclesMoreCasesCell::termText(long long caseNo)
{
    // The format is localized before the number goes in, so a translation can move the number:
    // case 7 gives "第7期 >" with the untranslated format.
    return LumoLocalizedString::fill(LumoLocalizedString::localized(kTermFormat), {std::to_string(caseNo)});
}
