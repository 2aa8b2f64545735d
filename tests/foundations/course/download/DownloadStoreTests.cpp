// The downloaded-course store: its folder and index, the records and their names, the
// containers of course files, and the store following the signed-in user.
#include "tests/foundations/course/download/DownloadTest.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/zip/ZipMaker.h"

#include "foundations/course/download/LumoDownloadCacheFolder.h"
#include "foundations/course/download/LumoDownloadFileInfo.h"

#include "app/session/LumoInstallKey.h"

#include "platform/foundation/files/BackupExclusion.h"
#include "platform/foundation/files/DataCryptor.h"
#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/files/PropertyList.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

#include <cstdio>

#include <gmock/gmock.h>

namespace {

using namespace downloadtest;
using foundation::Value;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// Goes through contents(), so a file that is missing or cannot be opened gives an empty byte list
// and no error.
foundation::Bytes bytesOf(const fs::path& file)
{
    const auto text = contents(file);
    return {text.begin(), text.end()};
}

// The index file as a value.
Value indexAt(const fs::path& folder)
{
    // An index that does not decode becomes a default Value, so callers look into the result
    // before they trust what it holds.
    return foundation::PropertyList::decode(bytesOf(folder / "DownloadedCourses.plist")).value_or(Value());
}

// The flag is kept where the file system has user attributes; elsewhere setting it does nothing.
bool excludedFromBackup(const fs::path& path)
{
    // Flag 0 creates or replaces the probe attribute. Only ENOTSUP counts as "no user attributes
    // here" and lets the expectation hold; another error, such as a path that does not exist, goes
    // on to the real check below.
    if (::setxattr(path.c_str(), "user.probe", "1", 1, 0) != 0 && errno == ENOTSUP)
        return true;
    ::removexattr(path.c_str(), "user.probe");
    // The probe is removed first, so the path keeps only the attributes it had before the call.
    return foundation::BackupExclusion::isExcluded(path);
}

// Keeps the order of the list, so comparing the result with a vector checks the order of the
// records as well as which ones are there.
std::vector<long long> courseIds(const LumoDownloadedFileManager::List& list)
{
    std::vector<long long> ids;
    for (const auto& info : list)
        ids.push_back(info->courseId.integerValue());
    return ids;
}

// DownloadTest has signed in kUserId before each test body runs, so store() and folder() mean that
// user's store until a test signs in someone else.
class DownloadStoreTest : public DownloadTest {
protected:
    // A record of the course added to the store, with the status.
    std::shared_ptr<LumoDownloadFileInfo> add(long long courseId, int status = LumoDownloadFileInfo::kStatusReady,
        const std::string& url = "http://cdn.example/v/lesson.mp4")
    {
        // The caller gets the very object that was handed to the store, so a test can change it
        // afterwards and have save() write the change. When the store ignores a second record of a
        // course, the returned object is not in the list.
        auto info = LumoDownloadFileInfo::initWithCourseDetailsInfo(details(courseId, url));
        info->status = status;
        store().addDownloadFile(info);
        return info;
    }

    // Puts a container of the bytes at the record's encrypted name of file i.
    void putContainer(const LumoDownloadFileInfo& info, std::size_t i, const std::string& bytes)
    {
        // encryptDownloadFile takes both names relative to the store folder, so the plain bytes
        // must first be placed inside it.
        put(folder() / "plain", bytes);
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // without a container.
        ASSERT_TRUE(store().encryptDownloadFile("plain", info.fileSubPathWithFileName(info.encryptedDownloadFileNames[i])));
        fs::remove(folder() / "plain");
    }
};

// Checks what a record derives from the course alone: the hashed file names, the paths below the
// course's folder, and the starting status, index and times.
TEST_F(DownloadStoreTest, RecordsTakeTheirNamesFromTheCourse)
{
    struct Case {
        std::string url;
        std::string name;
    };
    // Each name is ten hex digits, a dot and the extension of the last path part. The dot stays
    // when there is no extension: in "a.b/c" the dot belongs to a folder, and in the last address
    // the slashes of the query leave ".." as the last part. Capitals survive, so "pack.ZIP" ends
    // in ".ZIP".
    const Case cases[] = {
        {"http://cdn.example/v/lesson.mp4", "2c7fb508ec.mp4"},
        {"course/files/pack.ZIP", "98f6304b47.ZIP"},
        {"http://cdn.example/v/noext", "27598faa69."},
        {"http://cdn.example/a.b/c", "142be6fa44."},
        {"http://cdn.example/x.mp4?sig=a/../..", "a97f9a4454."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto course = details(7, c.url);
        // A picture address without an extension, so the thumbnail's name ends in a bare dot, by
        // the same rule as the course files.
        course->middleImageUrl = "http://cdn.example/pic/cover";
        const auto info = LumoDownloadFileInfo::initWithCourseDetailsInfo(course);
        EXPECT_TRUE(course->isDownloadedCourse) << "the caller's details are marked";
        EXPECT_EQ(info->courseId.integerValue(), 7);
        EXPECT_EQ(info->downloadFileUrls, std::vector<std::string>{c.url});
        EXPECT_EQ(info->downloadFileNames, std::vector<std::string>{c.name});
        EXPECT_EQ(info->encryptedDownloadFileNames, std::vector<std::string>{"entrypted_" + c.name});
        EXPECT_EQ(info->downloadFilePathName(), "7/" + c.name);
        // Decrypted copies live one level deeper than the encrypted file, in "files", so they can
        // be removed together without touching the container.
        EXPECT_EQ(info->decryptPathWithFileName(c.name), "7/files/" + c.name);
        EXPECT_EQ(info->thumbImageName.str(), "thumbnail.");
        EXPECT_EQ(info->courseFileName.str(), "course.plist");
        EXPECT_EQ(info->status, LumoDownloadFileInfo::kStatusReady);
        EXPECT_EQ(info->downloadIndex, 0);
        EXPECT_EQ(info->finishedTimestamp, 0);
        EXPECT_GT(info->startDownloadTimestamp, 0);
    }
    // An empty download address must give empty lists, not one entry with an empty address. Later
    // steps loop over these lists and so have nothing to do for such a course.
    auto course = details(8, "");
    course->middleImageUrl = "http://cdn.example/pic/cover.png";
    const auto empty = LumoDownloadFileInfo::initWithCourseDetailsInfo(course);
    EXPECT_TRUE(empty->downloadFileUrls.empty());
    EXPECT_TRUE(empty->downloadFileNames.empty());
    EXPECT_EQ(empty->thumbImagePathName(), "8/thumbnail.png");
}

TEST_F(DownloadStoreTest, IndexHoldsEveryRecordUnderItsKeysInAFolderExcludedFromBackup)
{
    const auto first = add(3);
    // These fields change after the record was added, so they reach the index only through the
    // save() below. 0.3 has no exact binary form, which lets the check further down tell single
    // from double precision.
    first->progress = 0.3;
    // Larger than 32 bits can hold: cut to 32 bits it would come back as 705032704.
    first->fileSize = 5000000000;
    add(3); // a second record of the same course is ignored
    add(4, LumoDownloadFileInfo::kStatusFinished);
    store().save();

    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_TRUE(excludedFromBackup(folder()));
    const auto index = indexAt(folder());
    ASSERT_TRUE(index.dictionary());
    ASSERT_EQ(index.dictionary()->size(), 1U);
    // Each item of the array is a keyed archive of its own, stored as data, so a record is
    // unarchived separately from its neighbours.
    const auto* items = index["downloadFiles"].array();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2U);
    const auto archived = foundation::KeyedUnarchiver::unarchive(*(*items)[0].data());
    // The cast gives null when the archive holds an object of another class, so the ASSERT below
    // covers both a broken archive and a wrong type.
    const auto record = std::dynamic_pointer_cast<LumoDownloadFileInfo>(archived.object());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->courseId.integerValue(), 3);
    EXPECT_EQ(record->downloadFileNames, first->downloadFileNames);
    EXPECT_EQ(record->encryptedDownloadFileNames, first->encryptedDownloadFileNames);
    EXPECT_EQ(record->fileSize, 5000000000);
    // The double 0.3 comes back as about 0.300000012, the nearest float widened again, so
    // comparing with plain 0.3 would fail.
    EXPECT_EQ(record->progress, static_cast<double>(0.3f)) << "read back through single precision";
    EXPECT_EQ(record->startDownloadTimestamp, first->startDownloadTimestamp);
    // The full list keeps the order of adding; the two filtered lists split it by status, so each
    // record turns up in exactly one of them here.
    EXPECT_EQ(courseIds(store().downloadFileInfos()), (std::vector<long long>{3, 4}));
    EXPECT_EQ(courseIds(store().allUnfinishedDownloadFileInfos()), std::vector<long long>{3});
    EXPECT_EQ(courseIds(store().allFinishedDownloadFileInfos()), std::vector<long long>{4});
}

// Encodes a record straight into an archiver, without the store, and compares the field names with
// kArchiveKeys. The order is free, but a missing or an extra key fails, so the encoder and the key
// list have to change together.
TEST_F(DownloadStoreTest, ArchiveCarriesExactlyTheRecordKeys)
{
    foundation::KeyedArchiver coder;
    const auto info = LumoDownloadFileInfo::initWithCourseDetailsInfo(details(3, "a.mp4"));
    info->encodeWithCoder(coder);
    std::vector<std::string> keys;
    for (const auto& [key, value] : coder.fields())
        keys.push_back(key);
    EXPECT_THAT(keys, UnorderedElementsAreArray(std::vector<std::string>(
                          LumoDownloadFileInfo::kArchiveKeys.begin(), LumoDownloadFileInfo::kArchiveKeys.end())));
}

// Records left downloading or resuming come back paused, since no transfer is running after a
// reload; a finished record keeps its status.
TEST_F(DownloadStoreTest, ReloadingPausesUnfinishedRecordsAndKeepsTheirDetails)
{
    add(1, LumoDownloadFileInfo::kStatusDownloading);
    add(2, LumoDownloadFileInfo::kStatusFinished);
    add(3, LumoDownloadFileInfo::kStatusResume);
    // Only course 1 gets its course file. That is why its details come back after the reload,
    // while those of course 2 are null below.
    ASSERT_TRUE(store().writeCourseFile(*store().downloadFileWithCourseId(1)));
    // Signing out and in again reads the index anew, as a new run does.
    signOut();
    // The shared store must drop its list as soon as the token is gone; otherwise the next sign-in
    // could show records from memory instead of from the index.
    EXPECT_TRUE(store().downloadFileInfos().empty());
    signInAs(kUserId);
    const auto list = store().downloadFileInfos();
    // An ASSERT, because the lines below index the list and would run past the end of a shorter
    // one.
    ASSERT_EQ(courseIds(list), (std::vector<long long>{1, 2, 3}));
    EXPECT_EQ(list[0]->status, LumoDownloadFileInfo::kStatusPaused);
    EXPECT_EQ(list[1]->status, LumoDownloadFileInfo::kStatusFinished);
    EXPECT_EQ(list[2]->status, LumoDownloadFileInfo::kStatusPaused);
    ASSERT_TRUE(list[0]->courseDetailsInfo);
    EXPECT_EQ(list[0]->courseDetailsInfo->title.str(), "Course 1");
    EXPECT_FALSE(list[1]->courseDetailsInfo);
}

TEST_F(DownloadStoreTest, DeletingAllFinishedKeepsTheOthersAndTheirFolders)
{
    for (const long long id : {1, 2, 3, 4}) {
        // Even ids are finished and odd ones are still downloading, so 2 and 4 are the ones to go.
        add(id, id % 2 == 0 ? LumoDownloadFileInfo::kStatusFinished : LumoDownloadFileInfo::kStatusDownloading);
        // Gives every course a real folder. Without it the checks that folders 2 and 4 are gone
        // would pass even if nothing had been deleted.
        put(folder() / std::to_string(id) / "entrypted_x", "x");
    }
    store().deleteAllFinishedDownloadFile();
    EXPECT_EQ(courseIds(store().downloadFileInfos()), (std::vector<long long>{1, 3}));
    EXPECT_TRUE(fs::exists(folder() / "1"));
    EXPECT_FALSE(fs::exists(folder() / "2"));
    EXPECT_TRUE(fs::exists(folder() / "3"));
    EXPECT_FALSE(fs::exists(folder() / "4"));
    // There is no save() in this test: deleting has to rewrite the index by itself.
    EXPECT_EQ(indexAt(folder())["downloadFiles"].array()->size(), 2U);

    // Course 3 is still downloading, so deleting a single record works whatever its status is.
    store().deleteDownloadFileWithFileInfo(store().downloadFileWithCourseId(3));
    EXPECT_EQ(courseIds(store().downloadFileInfos()), std::vector<long long>{1});
    EXPECT_FALSE(fs::exists(folder() / "3"));
}

// The store is one shared object that follows the session: folder, list and index change with the
// signed-in user and organisation, with no call that tells it to switch.
TEST_F(DownloadStoreTest, EachUserSeesOnlyTheirOwnRecords)
{
    add(1);
    signInAs(77);
    EXPECT_TRUE(store().downloadFileInfos().empty());
    // The lookup by course id is tied to the user as well; course 1 belongs to the first user
    // only.
    EXPECT_FALSE(store().isDownloadWithCourseId(1));
    add(2);
    EXPECT_EQ(courseIds(store().downloadFileInfos()), std::vector<long long>{2});
    EXPECT_EQ(indexAt(folderOf(77))["downloadFiles"].array()->size(), 1U);
    EXPECT_EQ(indexAt(folder())["downloadFiles"].array()->size(), 1U) << "the first user's index is untouched";

    EXPECT_EQ(LumoDownloadCacheFolder::cacheFolder(), folderOf(77) / "Incomplete");

    signInAs(kUserId);
    EXPECT_EQ(courseIds(store().downloadFileInfos()), std::vector<long long>{1});
    EXPECT_EQ(LumoDownloadCacheFolder::cacheFolder(), folder() / "Incomplete");

    // Another organisation of the same user is another store.
    LumoConfig::sharedConfig().firstPageConfig()->orgConfig->id = 10;
    // Only the configuration changed and nobody signed in again, so the store has to notice the
    // new organisation on its next call.
    EXPECT_TRUE(store().downloadFileInfos().empty());
    add(4);
    // The path is spelled out because folderOf() always begins with organisation 9.
    EXPECT_TRUE(fs::exists(home() / "Library" / "Download" / "10_42" / "DownloadedCourses.plist"));
    // The configuration is shared, so the id is put back before the signed-out part starts.
    LumoConfig::sharedConfig().firstPageConfig()->orgConfig->id = kOrgId;

    // Nobody signed in: nothing is listed and nothing is written.
    signOut();
    // Removes what the earlier steps wrote, so the last check shows that nothing was created after
    // the sign-out.
    fs::remove_all(home() / "Library" / "Download");
    EXPECT_TRUE(store().downloadFileInfos().empty());
    add(3);
    store().save();
    EXPECT_EQ(store().documentDirectory(), "");
    EXPECT_EQ(store().filePathByFileName("3/course.plist"), "");
    EXPECT_FALSE(LumoDownloadCacheFolder::cacheFolder());
    EXPECT_FALSE(fs::exists(home() / "Library" / "Download"));
}

// Relative names are resolved below the store folder, and a name that leads out of it, or that
// names the folder itself, gives an empty path.
TEST_F(DownloadStoreTest, PathsStayInsideTheStoreFolder)
{
    const std::string root = store().documentDirectory();
    ASSERT_EQ(root, folder().string());
    struct Case {
        std::string relative;
        std::string path;
    };
    // "3/../../escape" enters a folder and then climbs two levels, ending one above the store, so
    // looking only at the start of a name would miss it. "3/./files/a" is harmless and comes back
    // tidied.
    const Case cases[] = {
        {"3/course.plist", root + "/3/course.plist"},
        {"3/./files/a", root + "/3/files/a"},
        {"../escape", ""},
        {"3/../../escape", ""},
        {"/etc/passwd", ""},
        {"", ""},
        {".", ""},
        {"..", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(store().filePathByFileName(c.relative), c.path);
    }
    EXPECT_EQ(store().incompletePathWithFileName("a.mp4"), root + "/Incomplete/a.mp4");
    // This name would still land inside the store folder, but it leaves "Incomplete", and that is
    // the limit for this call.
    EXPECT_EQ(store().incompletePathWithFileName("../a.mp4"), "");
    EXPECT_EQ(store().incompletePathWithFileName(".."), "");

    // The file lies next to the user's store folder, one level up, exactly where "../keep" points.
    put(home() / "Library" / "Download" / "keep", "x");
    store().deleteFile("../keep");
    store().deleteFile("..");
    store().deleteFile(".");
    EXPECT_TRUE(fs::exists(home() / "Library" / "Download" / "keep"));
    // No record has been added yet, but the index is already expected. It would be gone if
    // deleteFile(".") had taken the store folder itself.
    EXPECT_TRUE(fs::exists(folder() / "DownloadedCourses.plist"));

    // Names read back from a changed index cannot reach outside either.
    auto info = add(5);
    // From the course's folder, three steps up lead out of the store folder, so decrypting has to
    // fail.
    info->encryptedDownloadFileNames = {"../../../keep"};
    EXPECT_FALSE(store().decryptDownloadFilesWithDownloadFileInfo(*info));
    EXPECT_EQ(contents(home() / "Library" / "Download" / "keep"), "x");
}

// Follows one file from plain bytes to container and back, then the two edge cases: an empty
// download and a course without files.
TEST_F(DownloadStoreTest, CourseFilesRoundTripThroughContainers)
{
    const auto info = add(6);
    const std::string bytes = courseBytes(100000);
    putContainer(*info, 0, bytes);
    const fs::path container = folder() / "6" / info->encryptedDownloadFileNames[0];
    // A 34-byte header, the padded ciphertext and a 32-byte code. 100000 is an exact multiple of
    // 16, so the padding adds a whole block: 6251 blocks make 100016 bytes, and the container has
    // 100082.
    EXPECT_EQ(fs::file_size(container), 34 + (100000 / 16 + 1) * 16 + 32);
    EXPECT_TRUE(excludedFromBackup(container));
    // The first 64 plain bytes must not turn up anywhere in the container, which shows that the
    // content is not merely wrapped.
    EXPECT_EQ(contents(container).find(bytes.substr(0, 64)), std::string::npos);

    ASSERT_TRUE(store().decryptDownloadFilesWithDownloadFileInfo(*info));
    const fs::path plain = folder() / "6" / "files" / info->downloadFileNames[0];
    EXPECT_EQ(contents(plain), bytes);
    EXPECT_TRUE(excludedFromBackup(plain));
    store().deleteDecryptedFilesWithDownloadFileInfo(*info);
    EXPECT_FALSE(fs::exists(folder() / "6" / "files"));

    // An empty download is never encrypted.
    put(folder() / "empty", "");
    // The call has to report failure and also leave no target file behind.
    EXPECT_FALSE(store().encryptDownloadFile("empty", "6/entrypted_empty"));
    EXPECT_FALSE(fs::exists(folder() / "6" / "entrypted_empty"));

    // A course without files decrypts at once and leaves no scratch folder.
    const auto none = add(9, LumoDownloadFileInfo::kStatusFinished, "");
    EXPECT_TRUE(store().decryptDownloadFilesWithDownloadFileInfo(*none));
    EXPECT_FALSE(fs::exists(folder() / "9" / "files"));
}

using testsupport::commandOutput;

// Builds a container by hand with the openssl program, so the layout is checked against something
// other than the store's own encryption code.
TEST_F(DownloadStoreTest, ContainersOfTheOpensslProgramWithTheBuildPasswordOpen)
{
    // Files written by earlier versions keep opening: the layout and the password stay.
    const auto info = add(6);
    const std::string bytes = courseBytes(5000);
    put(home() / "plain", bytes);
    // Two salts of 8 bytes and an IV of 16; with the two leading bytes they make the 34-byte
    // header.
    const std::string salt = "0102030405060708", hmacSalt = "1112131415161718", iv = "00112233445566778899aabbccddeeff";
    const auto key = [](const std::string& hexSalt) {
        // The program prints the key as hex pairs joined by colons, and tr strips these and the
        // line end to give the bare hex that the later commands need. The password is pasted
        // between single quotes, so it must not contain one.
        return commandOutput("openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:'" LUMO_DOWNLOAD_PASSWORD
                   "' -kdfopt hexsalt:"
            + hexSalt + " -kdfopt iter:10000 PBKDF2 | tr -d ':\\n'");
    };
    // The version byte 2 and the options byte 1 come first;
    // DamagedContainersFailAndRemoveTheScratchFolder shows that changing either one is refused.
    std::string header = "\x02\x01";
    for (const auto* hex : {&salt, &hmacSalt, &iv})
        for (std::size_t i = 0; i < hex->size(); i += 2)
            header += static_cast<char>(std::stoi(hex->substr(i, 2), nullptr, 16));
    // The header is written first and openssl appends the ciphertext to the same file, so the code
    // computed next covers both.
    put(home() / "body", header);
    const std::string in = "cd '" + home().string() + "' && ";
    ASSERT_EQ(std::system((in + "openssl enc -aes-256-cbc -K " + key(salt) + " -iv " + iv + " -in plain >> body").c_str()), 0);
    ASSERT_EQ(std::system((in + "openssl dgst -sha256 -mac HMAC -macopt hexkey:" + key(hmacSalt)
                              + " -binary -out mac body").c_str()),
        0);
    // 5000 bytes pad to 5008, so the finished container has 34 + 5008 + 32 = 5074 bytes.
    put(folder() / "6" / info->encryptedDownloadFileNames[0], contents(home() / "body") + contents(home() / "mac"));
    ASSERT_TRUE(store().decryptDownloadFilesWithDownloadFileInfo(*info));
    EXPECT_EQ(contents(folder() / "6" / "files" / info->downloadFileNames[0]), bytes);
}

// New containers use a key kept in this install's key file, while the test above shows that those
// made with the shared password still open. The store therefore has to handle both kinds when it
// decrypts.
TEST_F(DownloadStoreTest, NewContainersAreSealedWithThisInstallsOwnKey)
{
    const auto info = add(6);
    const std::string bytes = courseBytes(3000);
    putContainer(*info, 0, bytes);
    const fs::path container = folder() / "6" / info->encryptedDownloadFileNames[0];
    const fs::path keyFile = LumoInstallKey::pathFor("LumoDownloadKey");
    ASSERT_TRUE(fs::exists(keyFile));
    // The key file may be read and written by its owner and by nobody else.
    EXPECT_EQ(fs::status(keyFile).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(foundation::DataCryptor::decrypt(bytesOf(container), LUMO_DOWNLOAD_PASSWORD))
        << "the password every install shares opens no new container";
    ASSERT_TRUE(store().decryptDownloadFilesWithDownloadFileInfo(*info));
    EXPECT_EQ(contents(folder() / "6" / "files" / info->downloadFileNames[0]), bytes);
    // Clears the copy made by the successful run, so that a plain file found at the end could only
    // come from the failed one.
    store().deleteDecryptedFilesWithDownloadFileInfo(*info);

    // Another install's key (its key file copied over ours) opens nothing of this one.
    put(keyFile, std::string(32, '\x5a'));
    // Keeps the mode checked above, so the failure comes from the different key bytes and not from
    // the file's permissions.
    fs::permissions(keyFile, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(store().decryptDownloadFilesWithDownloadFileInfo(*info));
    EXPECT_FALSE(fs::exists(folder() / "6" / "files"));
}

TEST_F(DownloadStoreTest, TheLibraryHoldsThePasswordOnlyMasked)
{
    const std::string library = contents(LUMO_COURSE_LIBRARY);
    // contents() gives an empty string for a file it cannot open, and the search below would then
    // pass without having looked at anything.
    ASSERT_FALSE(library.empty());
    EXPECT_EQ(library.find(LUMO_DOWNLOAD_PASSWORD), std::string::npos);
}

TEST_F(DownloadStoreTest, DamagedContainersFailAndRemoveTheScratchFolder)
{
    const auto info = add(6);
    putContainer(*info, 0, courseBytes(300));
    const fs::path container = folder() / "6" / info->encryptedDownloadFileNames[0];
    const std::string good = contents(container);
    struct Case {
        const char* name;
        std::string bytes;
    };
    auto flipped = good;
    // 300 bytes pad to 304, so the ciphertext runs from byte 34 to byte 337, and byte 100 lies
    // inside it.
    flipped[100] ^= 0x40;
    auto version = good;
    version[0] = 3;
    auto options = good;
    options[1] = 0;
    // The smallest possible container has 82 bytes: header, one block and code. 81 is one short of
    // that, and 34 is the header alone.
    const Case cases[] = {
        {"version 3", version},
        {"options without bit 0", options},
        {"a changed byte", flipped},
        {"81 bytes", good.substr(0, 81)},
        {"34 bytes", good.substr(0, 34)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(container, c.bytes);
        // Makes sure the scratch folder exists before the attempt, so its absence afterwards shows
        // that the failure removed it, along with files from an earlier run.
        put(folder() / "6" / "files" / "earlier", "x");
        EXPECT_FALSE(store().decryptDownloadFilesWithDownloadFileInfo(*info));
        EXPECT_FALSE(fs::exists(folder() / "6" / "files"));
    }
    // Another password.
    put(home() / "plain", "abc");
    // This container is well formed and differs only in its password, so the refusal cannot come
    // from the layout.
    ASSERT_TRUE(foundation::DataCryptor::encryptFile(home() / "plain", container, "another password"));
    EXPECT_FALSE(store().decryptDownloadFilesWithDownloadFileInfo(*info));
    EXPECT_FALSE(fs::exists(folder() / "6" / "files"));
}

// A decrypted zip is unpacked into the "files" folder it lies in, and a single unacceptable entry
// makes the whole decryption fail.
TEST_F(DownloadStoreTest, ZipFilesAreUnpackedBesideThemselvesWhenSafe)
{
    const fs::path zip = home() / "course.zip";
    struct Case {
        const char* name;
        std::string url;
        std::vector<testsupport::ZipEntry> entries;
        bool decrypts;
        std::vector<std::string> unpacked;
    };
    // The extension is compared with its case, so ".ZIP" decrypts but stays packed. In "parent
    // entry" the good index.html does not save the archive: it is refused as a whole. The link
    // entry carries its type in the mode bits.
    const Case cases[] = {
        {"package", "pkg/course.zip", {{"index.html", "<p>"}, {"img/a.png", "png"}}, true, {"img/a.png", "index.html"}},
        {"capital extension", "pkg/course.ZIP", {{"index.html", "<p>"}}, true, {}},
        {"parent entry", "pkg/course.zip", {{"index.html", "<p>"}, {"../escape.html", "x"}}, false, {}},
        {"absolute entry", "pkg/course.zip", {{"/tmp/escape.html", "x"}}, false, {}},
        {"link entry", "pkg/course.zip", {{"link", "/etc", S_IFLNK | 0777}}, false, {}},
    };
    long long id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own course id, from 21 to 25, so no files are left over from the
        // case before.
        const auto info = add(++id, LumoDownloadFileInfo::kStatusFinished, c.url);
        fs::remove(zip);
        ASSERT_TRUE(testsupport::makeZip(zip, c.entries));
        putContainer(*info, 0, contents(zip));
        EXPECT_EQ(store().decryptDownloadFilesWithDownloadFileInfo(*info), c.decrypts);
        const fs::path files = folder() / std::to_string(id) / "files";
        for (const auto& name : c.unpacked)
            EXPECT_TRUE(fs::exists(files / name)) << name;
        // Decrypted but with nothing to unpack: the folder must hold one entry, the zip itself.
        if (c.decrypts && c.unpacked.empty()) {
            EXPECT_EQ(std::distance(fs::directory_iterator(files), fs::directory_iterator()), 1) << "only the zip";
        }
        if (!c.decrypts) {
            EXPECT_FALSE(fs::exists(files));
        }
        // "../escape.html", unpacked from "files", would land in the course's folder, so that is
        // where the test looks for it.
        EXPECT_FALSE(fs::exists(folder() / std::to_string(id) / "escape.html"));
    }
}

} // namespace
