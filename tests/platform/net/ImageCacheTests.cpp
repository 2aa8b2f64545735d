// The image cache's disk: its size in bytes, and clearing it off the main thread with the
// completion back on the main run loop, the read-only folders left alone.
#include "tests/support/AppTest.h"

#include "platform/graphics/Color.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/net/ImageCache.h"

#include <fstream>

namespace nettest {
namespace {

class ImageCacheTest : public testsupport::AppTest {
protected:
    static void writeFile(const std::filesystem::path& path, std::size_t bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    }

    net::ImageCache cache;
};

TEST_F(ImageCacheTest, TheDiskSizeSumsTheStoredFilesOnly)
{
    EXPECT_EQ(cache.diskSize(), 0u) << "no folder yet";
    const graphics::Image image = graphics::Image::filled(graphics::Color::white(), {2, 2});
    cache.store("https://img.example.com/1.png", image, std::string(1000, 'a'));
    EXPECT_EQ(cache.diskSize(), 1000u);
    // Later writes keep the total that the first call took.
    cache.store("https://img.example.com/2.png", image, std::string(2500, 'b'));
    // Stored again: counted once with its new size.
    cache.store("https://img.example.com/1.png", image, std::string(1500, 'a'));
    // Memory only, and a folder inside, add nothing.
    cache.storeInMemory("https://img.example.com/3.png", image);
    writeFile(cache.diskFolder() / "nested" / "file", 4000);
    EXPECT_EQ(cache.diskSize(), 4000u);
}

TEST_F(ImageCacheTest, ClearingRunsOffTheMainThreadAndCompletesOnIt)
{
    const graphics::Image image = graphics::Image::filled(graphics::Color::white(), {2, 2});
    cache.store("https://img.example.com/1.png", image, std::string(1000, 'a'));
    const auto readOnly = home() / "shipped";
    writeFile(readOnly / "kept", 10);
    cache.addReadOnlyFolder(readOnly);

    bool onMain = false;
    int completions = 0;
    cache.clearDisk([&] {
        onMain = foundation::RunLoop::isMainThread();
        ++completions;
    });
    ASSERT_TRUE(runUntil([&] { return completions > 0; }, 10));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(cache.diskSize(), 0u);
    EXPECT_FALSE(cache.diskContains("https://img.example.com/1.png"));
    EXPECT_TRUE(std::filesystem::exists(readOnly / "kept"));
    // The memory is the caller's to clear.
    EXPECT_EQ(cache.memoryCount(), 1u);

    // Without a completion it still clears (the queue keeps the order of the two).
    cache.store("https://img.example.com/2.png", image, std::string(10, 'b'));
    cache.clearDisk(std::function<void()>());
    bool later = false;
    cache.clearDisk([&] { later = true; });
    ASSERT_TRUE(runUntil([&] { return later; }, 10));
    EXPECT_EQ(cache.diskSize(), 0u);
}

} // namespace
} // namespace nettest
