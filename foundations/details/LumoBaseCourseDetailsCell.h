#pragma once

// The header of a course's details: one table cell built once from the record,
// laid out top to bottom (title; column, competency and time; separator;
// description; the media area with the cover picture, the inline video or the
// audio bar; the course text; the remark box "课程点评"; one row per activity;
// the button row) at the screen's width, with its height set to the end of the
// last element.
//
// A tap on the cover picture plays the inline video of a video course (made
// again when the audio-stop notification dropped the previous one) or makes the
// viewer of the resource type and hands it to the owner through
// clickCourseDetailsImageCallback; for a downloaded course the owner opens the
// viewer itself and answers the local playable path. A tap on an activity row
// fetches the activity and hands it over. Every callback is optional. Main
// thread only.
#include "foundations/course/records/LumoCourseDetailsInfo.h"
#include "foundations/details/LumoBaseCourseDetailsCellDelegate.h"

#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "media/players/LumoCourseControlView.h"

#include "platform/devices/media/Player.h"
#include "platform/foundation/values/Number.h"
#include "platform/graphics/Font.h"
#include "platform/kit/lists/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LumoCourseButtonView;
class LumoCourseDetailsActivityView;
class LumoCourseVideoView;
class LumoDownloadFileInfo;
class OrvBaseVideoPlayerController;

namespace foundation {
struct Notification;
} // namespace foundation

namespace devices {
class Player;
class PlayerItem;
} // namespace devices

namespace kit {
class ActivityIndicator;
class ImageView;
class Label;
class ViewController;
class WebView;
} // namespace kit

class LumoBaseCourseDetailsCell : public kit::TableViewCell, public LumoCourseControlViewDelegate {
public:
    static constexpr double kMargin = 16;
    static constexpr double kCourseTextMargin = 15;
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(250, 250, 250);
    static constexpr double kTypeIconSide = 58.5;
    static constexpr double kAudioExtraHeight = 50;
    static constexpr double kActivityRowHeight = 35;
    static constexpr double kActivityRowGap = 10;
    static constexpr const char* kInfoIncompleteMessage = "信息不全";
    // The enter-object type of an activity opened from a course ("KC").
    static constexpr long long kActivityEnterObjType = 3;

    // The owner's viewer opener: the screen the cell made (or none) and the
    // animated flag; for a downloaded course it answers the local playable path.
    using ImageCallback = std::function<std::string(const std::shared_ptr<kit::ViewController>&, bool)>;

    // initWithCourseDetailsInfo: the cell of the class, laid out, its height set.
    template <class Cell = LumoBaseCourseDetailsCell>
    static std::shared_ptr<Cell> make(const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo)
    {
        auto cell = std::make_shared<Cell>();
        cell->buildWithCourseDetailsInfo(courseDetailsInfo);
        return cell;
    }
    static std::shared_ptr<LumoBaseCourseDetailsCell> initWithCourseDetailsInfo(
        const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo)
    {
        return make(courseDetailsInfo);
    }

    LumoBaseCourseDetailsCell();
    ~LumoBaseCourseDetailsCell() override;

    // The layout; once per cell.
    void buildWithCourseDetailsInfo(const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo);

    // The cell's height (its frame's).
    double height() const { return frame().height(); }

    // The body font of the size plus the user's additional font size.
    static graphics::Font bodyFont(double pointSize);
    // The type icon of a resource type ("" for none).
    static const char* typeIconNameForType(unsigned long long type);

    std::shared_ptr<LumoCourseDetailsInfo> courseDetailsInfo;
    std::shared_ptr<kit::View> middleView;
    std::shared_ptr<kit::ImageView> middleImageView;
    std::shared_ptr<LumoCourseControlView> controlView;
    std::shared_ptr<OrvBaseVideoPlayerController> videoPlayerController;
    std::shared_ptr<kit::View> buttonView;
    bool isplayBackTimeMonitor = false;
    std::weak_ptr<LumoBaseCourseDetailsCellDelegate> videoChangeDelegate;

    ImageCallback clickCourseDetailsImageCallback;
    // The audio's duration in seconds, when it became ready to play.
    std::function<void(double)> clickCourseDetailsTimeCallback;
    // The inline video passed half of its length: the position in whole seconds.
    std::function<void(double)> videoViewDidClickCallBack;
    std::function<void(const std::shared_ptr<LumoActivityManagerItemInfo>&)> clickCourseDetailsActivityCallback;
    std::function<void()> html5WebViewFinishLoadingCallback;

    // Context of the owners; the cell does not read them.
    std::shared_ptr<LumoDownloadFileInfo> downloadFileInfo;
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    unsigned long actType = 0;
    unsigned long lumoExamBackTypeTag = 0;
    foundation::Number activityId;

    // A player of the cell's own, for owners that play a course without the
    // inline video player; the cell sets none of them.
    std::shared_ptr<LumoCourseVideoView> VideoView;
    std::shared_ptr<devices::Player> videoPlayer;
    std::shared_ptr<devices::PlayerItem> item;
    devices::ObserverToken timeObserver = 0;
    std::shared_ptr<kit::ActivityIndicator> activity;
    bool isPlayBaseCourse = false;
    // Seconds of videoPlayer's media loaded from the start: 0 without a player
    // or while its item is not ready; a ready item is loaded whole.
    double availableDuration() const;

    // Spare blocks, each made anew at the screen's width: a title in the theme
    // colour underlined in the theme colour, a grey line on to the right margin,
    // the text below.
    std::shared_ptr<kit::View> descView() const;
    std::shared_ptr<kit::View> remarkView() const;
    // The description block with the remark block 24 below it.
    std::shared_ptr<kit::View> descViewAndRemarkView() const;
    static std::shared_ptr<kit::View> descLikeViewWithTitle(const std::string& title, const std::string& content);

    // Handed to the audio bar: the local playable path of a downloaded audio
    // course.
    void setControlViewDecryptDownloadedFileCallback(LumoCourseControlView::DecryptCallback callback);

    // Measures the page's height into the record and reports it.
    void webViewDidFinishLoad(kit::WebView& webView);
    // LumoCourseControlViewDelegate: the audio became ready to play.
    bool answersClick() const override { return true; }
    void clickWithCourseControlView(LumoCourseControlView& controlView) override;
    // Ends the half-played watch of the inline player that finished.
    void movieFinishedCallback(const foundation::Notification& notification);

    // The taps.
    void tapCourseImage();
    void tapActivity(long index);

    // The laid-out elements.
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& columnLabel() const { return columnLabel_; }
    const std::shared_ptr<kit::Label>& competencyLabel() const { return competencyLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::View>& lineView() const { return lineView_; }
    const std::shared_ptr<kit::Label>& descLabel() const { return descLabel_; }
    const std::shared_ptr<kit::ImageView>& typeIconView() const { return typeIconView_; }
    const std::shared_ptr<kit::View>& courseTextView() const { return courseTextView_; }
    // The remark box of the layout.
    const std::shared_ptr<kit::View>& remarkBoxView() const { return remarkView_; }
    const std::shared_ptr<kit::Label>& remarkLabel() const { return remarkLabel_; }
    const std::vector<std::shared_ptr<LumoCourseDetailsActivityView>>& activityViews() const { return activityViews_; }

private:
    double layoutHeader();
    std::shared_ptr<kit::View> makeMiddleView(double width);
    std::shared_ptr<kit::View> makeCourseText(double screenWidth);
    std::shared_ptr<kit::View> makeRemarkView(double screenWidth);
    void makeVideoPlayer();
    void playVideo(const std::string& address);
    void audioStopPlaying();
    void halfPlayed(double position);

    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> columnLabel_;
    std::shared_ptr<kit::Label> competencyLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::View> lineView_;
    std::shared_ptr<kit::Label> descLabel_;
    std::shared_ptr<kit::ImageView> typeIconView_;
    std::shared_ptr<kit::View> courseTextView_;
    std::shared_ptr<kit::View> remarkView_;
    std::shared_ptr<kit::Label> remarkLabel_;
    std::vector<std::shared_ptr<LumoCourseDetailsActivityView>> activityViews_;
    bool observesAudioStop_ = false;
};
