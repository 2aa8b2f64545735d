// Shipped pictures by name: a picture asked for again is the one decoded before, and a changed
// resource folder, screen scale or file never answers the old picture.
#include "app/helpers/LumoBundleImage.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Screen.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using graphics::Color;

namespace {

// Each colour marks one version of a picture: red is the one loaded first, blue and green are what
// takes its place. Full channels can be compared exactly after the trip through a PNG file.
const Color kBundleRed = Color::rgb(255, 0, 0);
const Color kBundleBlue = Color::rgb(0, 0, 255);
const Color kBundleGreen = Color::rgb(0, 255, 0);

class BundleImageTest : public kit::testing::KitTest {
protected:
    // The list of missing names belongs to LumoBundleImage and not to the fixture, so taking it
    // here and again in TearDown keeps names from leaking between tests.
    void SetUp() override
    {
        KitTest::SetUp();
        LumoBundleImage::takeMissingNames();
        usePictures({{"dot", kBundleRed}});
    }

    void TearDown() override
    {
        LumoBundleImage::takeMissingNames();
        KitTest::TearDown();
    }

    // Worked out on each call, so it follows the resource folder of the moment.
    fs::path images() const { return foundation::AppFolders::resources() / LumoBundleImage::kFolderName; }

    // A failed assertion ends only this helper and marks the test as failed; the caller runs on.
    static void writePicture(const fs::path& file, Color colour)
    {
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(graphics::Image::filled(colour, {4, 4}, 2).writePng(file));
    }

    // A picture that was not found reads as clear, so it shows up as a wrong colour instead of a
    // pixel read from a null image.
    static Color colourOf(const graphics::Image& image) { return image.isNull() ? Color::clear() : image.pixelAt(0, 0); }
};

TEST_F(BundleImageTest, APictureAskedForAgainIsTheOneDecodedBefore)
{
    const auto first = LumoBundleImage::named("dot");
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(colourOf(first), kBundleRed);
    // Comparing impl() asks for the same decoded picture; equal pixels would also pass after a
    // second decode. The bare name, the name with its scale and the name with its extension must
    // all lead to it.
    EXPECT_EQ(LumoBundleImage::named("dot").impl(), first.impl());
    EXPECT_EQ(LumoBundleImage::named("dot@2x").impl(), first.impl()) << "the same file by its full name";
    EXPECT_EQ(LumoBundleImage::named("dot.png").impl(), first.impl());
}

TEST_F(BundleImageTest, AChangedFolderScaleOrFileIsNeverAnsweredFromBefore)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        Color expected;
    };
    const std::vector<Case> cases{
        {"another resource folder",
            [this] {
                // The file keeps its name and only the folder differs, so a picture remembered by
                // name alone would come back red.
                const fs::path other = home() / "other";
                writePicture(other / LumoBundleImage::kFolderName / "dot@2x.png", kBundleBlue);
                foundation::AppFolders::setResources(other);
            },
            kBundleBlue},
        {"another screen scale",
            [this] {
                // The double-scale file stays in place beside the new one; only the changed scale
                // makes the triple-scale file the right answer.
                writePicture(images() / "dot@3x.png", kBundleGreen);
                kit::Screen::main().setScale(3);
            },
            kBundleGreen},
        {"the file rewritten in place",
            [this] {
                // The old time has to be read before the write replaces it, so that the new one is
                // certain to lie a second later.
                const fs::path file = images() / "dot@2x.png";
                const auto before = fs::last_write_time(file);
                writePicture(file, kBundleBlue);
                // The same size: a later time tells the edit apart even on a coarse clock.
                fs::last_write_time(file, before + std::chrono::seconds(1));
            },
            kBundleBlue},
        {"the file replaced",
            [this] {
                // The new picture is complete before the rename puts it in place of the old file
                // under the same name.
                const fs::path file = images() / "dot@2x.png";
                writePicture(images() / "new.png", kBundleGreen);
                fs::rename(images() / "new.png", file);
            },
            kBundleGreen},
    };
    // Kept from before the loop, since the first case points the resources elsewhere.
    const fs::path original = foundation::AppFolders::resources();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes whatever the previous case changed. The folder comes first because images()
        // depends on it, and the triple-scale file has to go before the red picture is written and
        // looked up.
        foundation::AppFolders::setResources(original);
        kit::Screen::main().setScale(2);
        fs::remove(images() / "dot@3x.png");
        writePicture(images() / "dot@2x.png", kBundleRed);
        // This lookup also puts the red picture into memory. Without it the second lookup would
        // decode afresh and prove nothing about stale answers.
        ASSERT_EQ(colourOf(LumoBundleImage::named("dot")), kBundleRed);

        c.change();
        EXPECT_EQ(colourOf(LumoBundleImage::named("dot")), c.expected);
    }
}

TEST_F(BundleImageTest, AMissingPictureIsFoundOnceItIsShipped)
{
    // A failed lookup notes the name, and taking the list empties it. The failure itself must not
    // be remembered: once the file exists the same name succeeds and adds nothing to the list.
    EXPECT_TRUE(LumoBundleImage::named("late").isNull());
    EXPECT_EQ(LumoBundleImage::takeMissingNames(), std::vector<std::string>{"late"});

    writePicture(images() / "late@2x.png", kBundleGreen);
    EXPECT_EQ(colourOf(LumoBundleImage::named("late")), kBundleGreen);
    EXPECT_TRUE(LumoBundleImage::takeMissingNames().empty());
}

} // namespace
