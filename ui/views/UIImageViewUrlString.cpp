/*
 * Fills image views from addresses or bundled names, with at most one tracked load per view. Each
 * setter first drops the load the view was waiting for, then shows a picture at once or starts a
 * new load through loadInto. Every load gets a ticket, which tells its completion from that of a
 * later load for the same view. The table of pending loads is keyed by view address, so an entry
 * is removed when its load finishes, is replaced, or its view ends.
 */
#include "ui/views/UIImageViewUrlString.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"

#include "platform/net/ImageLoader.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace {

// The load an image view waits for. Main thread only, like the views.
struct PendingLoad {
    std::shared_ptr<net::ImageLoad> load;
    std::uint64_t ticket = 0;
    // Identifies the clean-up registered on the view's lifetime, so that it can be withdrawn once
    // the load is no longer tracked.
    foundation::Lifetime::EndAction endAction = 0;
};

std::unordered_map<const kit::View*, PendingLoad>& pendingLoads()
{
    static auto* loads = new std::unordered_map<const kit::View*, PendingLoad>();
    return *loads;
}

// Raised before each load, so real tickets start at 1 and 0 means that none has finished.
std::uint64_t lastTicket = 0;
// The ticket whose completion ran last; a load that completed inside the call needs no tracking.
std::uint64_t lastFinishedTicket = 0;
double timeout = UIImageViewUrlString::kTimeoutInterval;

// Drops the load the view waits for, so that its answer cannot replace a later picture.
void dropPendingLoad(kit::ImageView& imageView)
{
    auto& loads = pendingLoads();
    const auto found = loads.find(&imageView);
    if (found == loads.end())
        return;
    // The load is moved out and its entry erased before cancel runs, so a completion called from
    // inside cancel finds no entry to touch.
    const auto load = std::move(found->second.load);
    imageView.lifetime().cancelOnEnd(found->second.endAction);
    loads.erase(found);
    load->cancel();
}

void finishPendingLoad(const kit::View* imageView, std::uint64_t ticket)
{
    lastFinishedTicket = ticket;
    auto& loads = pendingLoads();
    const auto found = loads.find(imageView);
    // If load 7 was replaced by load 8, a late completion of 7 finds ticket 8 here and leaves that
    // entry alone.
    if (found == loads.end() || found->second.ticket != ticket)
        return;
    imageView->lifetime().cancelOnEnd(found->second.endAction);
    loads.erase(found);
}

void keepPendingLoad(kit::ImageView& imageView, std::shared_ptr<net::ImageLoad> load, std::uint64_t ticket)
{
    // A load can complete before loadInto returns, when there is no entry yet to remove. Storing
    // it now would leave the view marked as loading for good.
    if (lastFinishedTicket == ticket)
        return;
    const kit::View* key = &imageView;
    // Runs when the view ends. Without it the address would stay in the table, and a new view
    // created at the same address would inherit the old load.
    const auto endAction = imageView.lifetime().onEnd([key] {
        auto& loads = pendingLoads();
        const auto found = loads.find(key);
        if (found == loads.end())
            return;
        const auto gone = std::move(found->second.load);
        loads.erase(found);
        gone->cancel();
    });
    pendingLoads()[key] = {std::move(load), ticket, endAction};
}

// A picture from an address is drawn at its own proportions: a view that would stretch it to its
// shape fills itself with the picture instead, cut at its edges.
void keepProportions(kit::ImageView& imageView)
{
    // Other content modes were chosen by the caller and stay as they are.
    if (imageView.contentMode() != kit::ContentMode::ScaleToFill)
        return;
    imageView.setContentMode(kit::ContentMode::ScaleAspectFill);
    imageView.setClipsToBounds(true);
}

// Starts a load into the view; `failed` runs with the error of a failed load.
template <typename Failed>
void loadInto(kit::ImageView& imageView, const std::string& url, const graphics::Image& placeholder,
    net::ImageLoader::Options options, Failed failed)
{
    const auto ticket = ++lastTicket;
    kit::ImageView* view = &imageView;
    // The callbacks hold a raw view pointer, so each checks this token before using it.
    auto alive = imageView.lifetime().weak();
    auto show = [view, alive, placeholder](const graphics::Image& image) {
        if (alive.expired())
            return;
        // The placeholder passes through here as well; comparing the image data keeps it from
        // changing the content mode, which just a loaded picture should do.
        if (!image.isNull() && image.impl() != placeholder.impl())
            keepProportions(*view);
        view->setImage(image);
    };
    auto completion = [view, alive, ticket, failed](const net::ImageLoadResult& result) {
        if (alive.expired())
            return;
        // Tracking ends before the failure handler runs, so isLoading is already false for this
        // load by then.
        finishPendingLoad(view, ticket);
        if (result.error)
            failed(*view, result);
    };
    auto load = net::ImageLoader::shared().loadInto(url, placeholder, std::move(show), options, std::move(completion));
    keepPendingLoad(imageView, std::move(load), ticket);
}

} // namespace

void UIImageViewUrlString::setImageWithUrlString(
    kit::ImageView& imageView, const foundation::Text& urlString, const graphics::Image& placeholderImage)
{
    // Comes before every early return: an empty address or a cached picture must also stop the
    // earlier load, or a reused list cell could end up with the wrong picture.
    dropPendingLoad(imageView);
    if (urlString.empty()) {
        imageView.setImage(placeholderImage);
        return;
    }
    const std::string url = LumoCommonMethod::sourceUrlWithString(urlString);
    // A picture in memory shows at once, without the work of a load (lists set many at a time).
    if (auto cached = net::ImageLoader::shared().cache().memoryImage(url)) {
        keepProportions(imageView);
        imageView.setImage(std::move(cached));
        return;
    }
    net::ImageLoader::Options options;
    options.retryFailed = true;
    options.timeout = timeout;
    // On failure the placeholder gives way to a picture chosen by the error code.
    loadInto(imageView, url, placeholderImage, options,
        [](kit::ImageView& view, const net::ImageLoadResult& result) { errorWithError(view, result.error, result.image); });
}

void UIImageViewUrlString::setImageWithUrlString(kit::ImageView& imageView, std::string_view urlString)
{
    dropPendingLoad(imageView);
    // Only the prefix decides: a string beginning with "http" is loaded as it stands, without
    // sourceUrlWithString, and any other is looked up as a bundled image name. A failed load here
    // sets no failure picture.
    if (urlString.starts_with("http")) {
        net::ImageLoader::Options options;
        options.timeout = timeout;
        loadInto(imageView, std::string(urlString), {}, options, [](kit::ImageView&, const net::ImageLoadResult&) {});
        return;
    }
    auto image = LumoBundleImage::named(urlString);
    // Read before the image is moved from. The view is highlighted exactly when the bundle has the
    // picture, so an unknown name clears both picture and highlight.
    const bool found = !image.isNull();
    imageView.setImage(std::move(image));
    imageView.setHighlighted(found);
}

// False for a picture that came from memory or the bundle, as those never enter the table.
bool UIImageViewUrlString::isLoading(const kit::ImageView& imageView)
{
    return pendingLoads().contains(&imageView);
}

void UIImageViewUrlString::errorWithError(kit::ImageView& imageView, const net::Error& error, const graphics::Image&)
{
    if (!error)
        return;
    imageView.setImage(LumoBundleImage::named(failureImageNameForErrorCode(error.code)));
}

// Sorts codes into three pictures: a timeout, a cancel or 404 gives "pic_load_failed", an
// unreachable host or undecodable data gives "pic_compress_error", and a code not listed gives the
// general placeholder.
const char* UIImageViewUrlString::failureImageNameForErrorCode(int code)
{
    using namespace net::ErrorCode;
    constexpr int kDownloadDecodingFailedMidStream = -3006;
    constexpr int kDownloadDecodingFailedToComplete = -3007;
    switch (code) {
    case kDownloadDecodingFailedToComplete:
    case kDownloadDecodingFailedMidStream:
    case kTimedOut:
    case kCancelled:
    case 404:
        return "pic_load_failed";
    case kServerCertificateHasBadDate:
    case kCannotDecodeContentData:
    case kCannotDecodeRawData:
    case kNotConnectedToInternet:
    case kCannotConnectToHost:
    case kCannotFindHost:
        return "pic_compress_error";
    default:
        return kPlaceholderImageName;
    }
}

double UIImageViewUrlString::timeoutInterval() { return timeout; }

// Shared by all image views and copied into the options when a load starts, so loads already
// running keep their old value.
void UIImageViewUrlString::setTimeoutInterval(double seconds) { timeout = seconds; }
