#include "storage/Database.h"
#include "storage/LumoCurrentUser.h"
#include "storage/NSObjectDB.h"
#include "tests/storage/SignedInStoreTest.h"

#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Image.h"

#include <gtest/gtest.h>

// A record with a picture, as the object store keeps it and as a keyed archive carries it.
struct StoredPhoto : foundation::Object, foundation::Coding {
    LUMO_OBJECT(StoredPhoto)
    foundation::Text title;
    std::shared_ptr<foundation::Image> photo;
};
BOOST_DESCRIBE_STRUCT(StoredPhoto, (foundation::Object, foundation::Coding), (title, photo))

namespace {

// A 2 x 2 PNG: red, green on the top row; blue, transparent below.
const foundation::Bytes kPng{0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24,
    0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34,
    0x88, 0x60, 0x00, 0x00, 0x3f, 0xd2, 0x05, 0xfb, 0x7f, 0xe6, 0x6a, 0x2b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e,
    0x44, 0xae, 0x42, 0x60, 0x82};

// Draws the picture over white at its own size, the way a view shows it, and reads the pixels
// back: the four colours of kPng, the transparent one showing the white.
void expectDrawsAsThePng(const std::shared_ptr<foundation::Image>& picture)
{
    ASSERT_TRUE(picture);
    auto image = std::dynamic_pointer_cast<graphics::Image>(picture);
    ASSERT_TRUE(image) << "the picture came back as bytes that cannot be drawn";
    EXPECT_EQ(image->size(), (graphics::Size{2, 2}));
    graphics::BitmapContext context({2, 2});
    context.setFillColor(graphics::Color::white());
    context.fillRect({0, 0, 2, 2});
    context.drawImage(*image, {0, 0, 2, 2});
    EXPECT_EQ(context.pixelAt(0, 0).hexString(), "#ff0000");
    EXPECT_EQ(context.pixelAt(1, 0).hexString(), "#00ff00");
    EXPECT_EQ(context.pixelAt(0, 1).hexString(), "#0000ff");
    EXPECT_EQ(context.pixelAt(1, 1).hexString(), "#ffffff");
}

using StoredPictureTest = SignedInStoreTest;

// Nothing of graphics runs before the read: the picture must still come back drawable.
TEST_F(StoredPictureTest, APictureSelectedFromTheStoreDraws)
{
    NSObjectDB::createTable<StoredPhoto>();
    StoredPhoto saved;
    saved.title = "badge";
    saved.photo = std::make_shared<foundation::EncodedImage>(kPng);
    std::vector<LumoDBError> errors;
    NSObjectDB::saveWithIfError(saved, [&](const LumoDBError& e) { errors.push_back(e); });
    ASSERT_TRUE(errors.empty()) << errors[0].message;

    auto found = NSObjectDB::selectWithPredicate<StoredPhoto>();
    ASSERT_TRUE(found && found->size() == 1);
    EXPECT_EQ(found->front().title, "badge");
    expectDrawsAsThePng(found->front().photo);

    // A graphics image goes into the record as it is and comes back the same.
    StoredPhoto again = found->front();
    NSObjectDB::saveWithIfError(again);
    found = NSObjectDB::selectWithPredicate<StoredPhoto>();
    ASSERT_TRUE(found && found->size() == 2);
    expectDrawsAsThePng(found->back().photo);
}

TEST_F(StoredPictureTest, APictureUnarchivedFromAKeyedArchiveDraws)
{
    auto saved = std::make_shared<StoredPhoto>();
    saved->title = "badge";
    saved->photo = std::make_shared<graphics::Image>(graphics::Image::decode(kPng));
    const foundation::Bytes archive = foundation::KeyedArchiver::archivedData(foundation::Value(saved));
    ASSERT_FALSE(archive.empty());

    auto back = foundation::KeyedUnarchiver::unarchiveObject<StoredPhoto>(archive);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, "badge");
    expectDrawsAsThePng(back->photo);
}

} // namespace
