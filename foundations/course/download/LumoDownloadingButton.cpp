/*
 * Draws the state of one transfer as a button: a progress pie with either an icon or a percentage
 * over it. setStatus picks which of the two is visible and then calls setProgress with the stored
 * value, because the pie's colour depends on the status as well. Progress can thus change without
 * touching the icon, and a status change keeps the progress.
 */
#include "foundations/course/download/LumoDownloadingButton.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/controls/CircularProgressView.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kPieSize = 29;
constexpr double kIconSize = 14.5;
constexpr double kLabelHeight = 12;
constexpr graphics::Color kPercentColor = graphics::Color::rgb(111, 111, 111);

// Record states, as the store numbers them.
constexpr std::int32_t kReady = 1;
constexpr std::int32_t kDownloading = 2;
constexpr std::int32_t kPaused = 3;
constexpr std::int32_t kResume = 4;

// Splits the space left over evenly on both sides; an item as wide as the button, like the
// percentage label, gets x = 0.
kit::Rect centred(double width, double height)
{
    return {(LumoDownloadingButton::kSize.width - width) / 2, (LumoDownloadingButton::kSize.height - height) / 2, width,
        height};
}

} // namespace

LumoDownloadingButton::LumoDownloadingButton(std::int32_t status)
    : kit::Button(kit::Rect{0, 0, kSize.width, kSize.height})
{
    setBackgroundImage(LumoBundleImage::named("download_icon_progress_bg"));
    pieProgressView_ = std::make_shared<kit::CircularProgressView>(centred(kPieSize, kPieSize));
    addSubview(pieProgressView_);
    statusImageView_ = std::make_shared<kit::ImageView>(centred(kIconSize, kIconSize));
    statusImageView_->setUserInteractionEnabled(false);
    addSubview(statusImageView_);
    progressLabel_ = std::make_shared<kit::Label>(centred(kSize.width, kLabelHeight));
    progressLabel_->setFont(graphics::Font::system(10));
    progressLabel_->setTextColor(kPercentColor);
    progressLabel_->setTextAlignment(graphics::TextAlignment::Center);
    progressLabel_->setBackgroundColor(graphics::Color::clear());
    addSubview(progressLabel_);
    // Must come last, since setStatus and the setProgress it calls use all three views without a
    // null check.
    setStatus(status);
}

std::shared_ptr<LumoDownloadingButton> LumoDownloadingButton::initWithStatus(std::int32_t status)
{
    return std::make_shared<LumoDownloadingButton>(status);
}

void LumoDownloadingButton::setStatus(std::int32_t status)
{
    status_ = status;
    switch (status) {
    case kReady:
    case kResume:
        statusImageView_->setImage(LumoBundleImage::named("download_icon_progress_pause"));
        statusImageView_->setHidden(false);
        progressLabel_->setHidden(true);
        break;
    case kDownloading:
        statusImageView_->setHidden(true);
        progressLabel_->setHidden(false);
        break;
    case kPaused:
        statusImageView_->setImage(LumoBundleImage::named("download_icon_progress_start"));
        statusImageView_->setHidden(false);
        progressLabel_->setHidden(true);
        break;
    // An unknown status shows neither icon nor percentage; the pie remains, in the idle colour.
    default:
        statusImageView_->setHidden(true);
        progressLabel_->setHidden(true);
        break;
    }
    setProgress(progress_);
}

void LumoDownloadingButton::setProgress(double progress)
{
    // Reads status_, so setStatus has to store the new status before it calls this method.
    pieProgressView_->setFillColor(status_ == kDownloading ? kDownloadingFillColor : kIdleFillColor);
    progress_ = progress;
    pieProgressView_->setProgress(progress);
    // Truncated, not rounded, so 0.999 shows 99% and 100% appears only once progress reaches 1.
    // NaN and infinity count as 0, because converting them to int is undefined.
    const double percent = std::isfinite(progress) ? std::trunc(progress * 100) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%i%%", static_cast<int>(percent));
    progressLabel_->setText(text);
}
