/*
 * Exercises the shared image loader against the fake HTTP service: which cache layer answers a
 * load, which error codes come back, how loads of one address join, and how a placeholder gives
 * way to the picture. The loader is one shared object, so the fixture clears it around each test;
 * otherwise the cache types and request counts checked here would depend on what ran earlier.
 * Loads that need the network go through the main loop until their completion has run. Loads that
 * must complete inside the call are checked without running the loop.
 */
#include "platform/net/ImageLoader.h"
#include "tests/platform/net/NetTest.h"

using nettest::NetTest;
using testsupport::Reply;

namespace {

// Encodes a one-colour picture and copies the bytes into a string, the form the reply body takes
// here. The size matters to the tests, which tell pictures apart by pixel width: 30 by 20 decodes
// to 30 pixels wide.
std::string pngOf(graphics::Color color, double width, double height)
{
    const auto bytes = graphics::Image::filled(color, {width, height}).pngData();
    return {bytes.begin(), bytes.end()};
}

class ImageLoaderTest : public NetTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the loader's disk cache lies under the test's home.
        NetTest::SetUp();
        loader().clear();
        service.on("GET", "pic/a.png", Reply::bytes(pngOf(graphics::Color{1, 0, 0, 1}, 30, 20), "image/png"));
    }
    void TearDown() override
    {
        // Cleared while the home still stands, before the base fixture takes it down.
        loader().clear();
        NetTest::TearDown();
    }
    static net::ImageLoader& loader() { return net::ImageLoader::shared(); }

    // Turns the callback into a return value. If no completion comes, the expectation fails but
    // the test goes on with a default result, so callers never read an empty optional.
    net::ImageLoadResult loadAndWait(const std::string& url, net::ImageLoader::Options options = {})
    {
        std::optional<net::ImageLoadResult> result;
        loader().load(url, options, [&](const net::ImageLoadResult& r) { result = r; });
        EXPECT_TRUE(runUntil([&] { return result.has_value(); }));
        return result.value_or(net::ImageLoadResult());
    }
};

TEST_F(ImageLoaderTest, SecondLoadComesFromMemoryBeforeTheCallReturns)
{
    const auto first = loadAndWait(service.url("pic/a.png"));
    ASSERT_FALSE(first.error) << first.error.message;
    EXPECT_EQ(first.cacheType, net::ImageCacheType::None);
    EXPECT_EQ(first.image.pixelWidth(), 30);
    EXPECT_EQ(first.image.pixelHeight(), 20);
    EXPECT_EQ(first.url, service.url("pic/a.png"));

    std::optional<net::ImageLoadResult> second;
    // The loop is not run after this call, so a filled result proves that the completion ran
    // inside load().
    loader().load(service.url("pic/a.png"), {}, [&](const net::ImageLoadResult& r) { second = r; });
    ASSERT_TRUE(second.has_value()) << "a memory hit completes at once";
    EXPECT_EQ(second->cacheType, net::ImageCacheType::Memory);
    EXPECT_TRUE(second->image.samePixels(first.image));
    EXPECT_EQ(service.count("pic/a.png"), 1u);

    // Without the memory copy the disk copy serves, still without a request.
    loader().cache().clearMemory();
    const auto third = loadAndWait(service.url("pic/a.png"));
    EXPECT_EQ(third.cacheType, net::ImageCacheType::Disk);
    EXPECT_TRUE(third.image.samePixels(first.image));
    EXPECT_EQ(service.count("pic/a.png"), 1u);
    EXPECT_TRUE(loader().cache().diskContains(service.url("pic/a.png")));
    EXPECT_TRUE(loader().cache().diskPath(service.url("pic/a.png")).string().starts_with(
        (home() / "Library/Caches").string()));

    // clear() empties both layers: the disk entry is gone, and the next load reports None and
    // raises the request count from 1 to 2.
    loader().clear();
    EXPECT_FALSE(loader().cache().diskContains(service.url("pic/a.png")));
    EXPECT_EQ(loadAndWait(service.url("pic/a.png")).cacheType, net::ImageCacheType::None);
    EXPECT_EQ(service.count("pic/a.png"), 2u);
}

TEST_F(ImageLoaderTest, FailuresCarryTheirCodesAndFailedAddressesWaitForARetry)
{
    service.on("GET", "pic/none.png", Reply::text("no", "text/html", 404));
    service.on("GET", "pic/page.png", Reply::text("<html></html>", "text/html"));

    // An HTTP failure carries the status itself as its code. A 200 reply whose body is no picture
    // becomes a decoding error instead.
    EXPECT_EQ(loadAndWait(service.url("pic/none.png")).error.code, 404);
    EXPECT_EQ(loadAndWait(service.url("pic/page.png")).error.code, net::ErrorCode::kCannotDecodeContentData);

    std::optional<net::ImageLoadResult> again;
    // The address failed above, so this load is answered inside the call without a request. Its
    // code is kFileDoesNotExist, not the 404 of the first try, and the count stays at 1.
    loader().load(service.url("pic/none.png"), {}, [&](const net::ImageLoadResult& r) { again = r; });
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->error.code, net::ErrorCode::kFileDoesNotExist);
    EXPECT_EQ(service.count("pic/none.png"), 1u);

    service.on("GET", "pic/none.png", Reply::bytes(pngOf(graphics::Color{0, 0, 1, 1}, 4, 4), "image/png"));
    // retryFailed lets the request out in spite of the remembered failure, and the success then
    // removes the address from the failed ones.
    const auto retried = loadAndWait(service.url("pic/none.png"), {.retryFailed = true});
    EXPECT_FALSE(retried.error);
    EXPECT_EQ(service.count("pic/none.png"), 2u);
    EXPECT_FALSE(loader().hasFailed(service.url("pic/none.png")));

    // A time-out is not remembered as a failed address.
    service.on("GET", "pic/slow.png", Reply::bytes(pngOf(graphics::Color{0, 1, 0, 1}, 2, 2)).after(5));
    // The reply is held back for 5 seconds and the load gives up after 1, so the time-out comes
    // first.
    EXPECT_EQ(loadAndWait(service.url("pic/slow.png"), {.timeout = 1}).error.code, net::ErrorCode::kTimedOut);
    EXPECT_FALSE(loader().hasFailed(service.url("pic/slow.png")));
}

TEST_F(ImageLoaderTest, LoadsOfOneAddressShareADownloadAndCancelDropsOnlyItsOwnCompletion)
{
    // The delay of 0.3 seconds keeps the download under way while the second load joins it and the
    // first is cancelled.
    service.on("GET", "pic/b.png", Reply::bytes(pngOf(graphics::Color{0, 0, 0, 1}, 8, 8), "image/png").after(0.3));
    std::vector<std::string> seen;
    auto first = loader().load(service.url("pic/b.png"), {}, [&](const net::ImageLoadResult&) { seen.push_back("first"); });
    auto second = loader().load(service.url("pic/b.png"), {}, [&](const net::ImageLoadResult&) { seen.push_back("second"); });
    first->cancel();
    ASSERT_TRUE(runUntil([&] { return !seen.empty(); }));
    // The cancelled load stays silent, yet the download goes on for the other one. A count of 1
    // shows that the second load neither sent a request of its own nor had to start again.
    EXPECT_EQ(seen, std::vector<std::string>{"second"});
    EXPECT_EQ(service.count("pic/b.png"), 1u);
}

TEST_F(ImageLoaderTest, LoadIntoShowsThePlaceholderThenTheImage)
{
    // With no size given the picture is one pixel wide, so in the lists below a 1 means the
    // placeholder and a 30 means pic/a.png.
    const auto placeholder = graphics::Image::filled(graphics::Color{0.5, 0.5, 0.5, 1});
    std::vector<int> widths;
    bool done = false;
    loader().loadInto(service.url("pic/a.png"), placeholder,
        [&](const graphics::Image& image) { widths.push_back(image.pixelWidth()); }, {},
        [&](const net::ImageLoadResult&) { done = true; });
    // Checked before the loop runs: the placeholder is shown inside the call.
    EXPECT_EQ(widths, std::vector<int>{1});
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(widths, (std::vector<int>{1, 30}));

    widths.clear();
    // No completion is passed and the loop is not run, so the single 30 must come from inside the
    // call.
    loader().loadInto(service.url("pic/a.png"), placeholder,
        [&](const graphics::Image& image) { widths.push_back(image.pixelWidth()); }, {});
    EXPECT_EQ(widths, std::vector<int>{30}) << "a memory hit shows the image, not the placeholder";

    service.on("GET", "pic/none.png", Reply::withStatus(404));
    widths.clear();
    done = false;
    // The failure runs the completion but does not call the setter a second time, which leaves one
    // entry of width 1.
    loader().loadInto(service.url("pic/none.png"), placeholder,
        [&](const graphics::Image& image) { widths.push_back(image.pixelWidth()); }, {},
        [&](const net::ImageLoadResult&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(widths, std::vector<int>{1}) << "a failure leaves the placeholder";

    widths.clear();
    loader().loadInto(service.url("pic/none.png"), placeholder,
        [&](const graphics::Image& image) { widths.push_back(image.pixelWidth()); }, {});
    EXPECT_EQ(widths, std::vector<int>{1}) << "an address that failed before shows the placeholder";
}

} // namespace
