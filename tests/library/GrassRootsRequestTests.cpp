// The materials-library requests: every operation's path, method, query and body; the tag
// list's own-space rules; ids in the addresses of praise, read mark, share, unshare and delete
// encoded as one value and failing at once without them; and the direct upload to an object
// storage over HTTPS: its fields in order, the file part, the storage's success rule, other
// answers, hosts that are not https, and no session token reaching the storage.
#include "tests/api/RequestTest.h"

#include "foundations/library/LumoGrassRootsUploadOSSSignatureInfo.h"
#include "foundations/library/LumoMySpaceNewLibraryInfo.h"
#include "foundations/library/LumoSharedRequestForGrassRoots.h"

#include "api/LumoTokenHeaderHook.h"

#include "platform/foundation/values/JsonModel.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace apitest {
namespace {

using foundation::Json;
using foundation::Value;
using testsupport::FakeService;
using testsupport::Reply;
using G = LumoSharedRequestForGrassRoots;
using Query = std::map<std::string, std::string>;

using GrassRootsRequestTest = RequestTest;

// A material with every sent field filled, shared by the create requests and the JSON round trip.
// The texts and addresses all differ, so two swapped fields would show, and the tag ids run
// downwards, so a list that got sorted on the way would show too.
LumoMySpaceNewLibraryInfo newMaterial()
{
    LumoMySpaceNewLibraryInfo info;
    info.title = "门店陈列";
    info.minDescription = "简介";
    info.desc = "摘要";
    info.smallIcon = "https://oss.example/m/cover.jpg";
    info.resUrl = "https://oss.example/m/abc.png";
    info.classTagIds = {3, 1};
    return info;
}

// One table drives the plain operations. A row gives the path, the call, the method, the expected
// query and, for a POST, the expected body. The queries are maps here, so their order is left to
// the tests that compare pairs.
TEST_F(GrassRootsRequestTest, OperationsSendTheirPathsAndParameters)
{
    // The session behind the expected values: the user is 42 and the organisation is 9, which is
    // where userId and orgId in the rows come from.
    signIn();
    const Query page2 = {{"page", "2"}, {"pageSize", "10"}};
    // Takes the base by value, so page2 stays as it is for the other rows. insert keeps a key that
    // already exists: a row cannot change page or pageSize through the second map, it can just add
    // to them.
    auto with = [](Query base, const Query& more) {
        base.insert(more.begin(), more.end());
        return base;
    };
    // The row that sends this captures it by reference, so it has to live until expectRows
    // returns.
    auto withoutTags = newMaterial();
    withoutTags.classTagIds.clear();
    const std::string search = "celebrity/queryLibraryBySearch";

    // Rows that differ in one argument mark out the optional parts. An absent search text leaves
    // out the search key, an empty tag list leaves out classifyIds, and a record with nothing set
    // sends an empty object instead of nulls or empty texts. In the same way the two collect calls
    // differ just in their path, and both send objType 5.
    expectRows({
        {search, [](auto s, auto f) { G::GetGrassRootsInformationListWithCreatorId(77, 2, s, f); }, "GET",
            with(page2, {{"userId", "42"}, {"orgId", "9"}, {"creator", "77"}, {"isShare", "1"}, {"orderBy", "new"}})},
        // Neither the user nor the organisation.
        {search, [](auto s, auto f) { G::GetGrassRootsInformationListWithCreatorId(77, "茶饮", 2, s, f); }, "GET",
            with(page2, {{"search", "茶饮"}, {"creator", "77"}, {"orderBy", "new"}})},
        {search, [](auto s, auto f) { G::GetGrassRootsInformationListWithCreatorId(77, {}, 2, s, f); }, "GET",
            with(page2, {{"creator", "77"}, {"orderBy", "new"}})},
        {"celebrity/getDetailLibraryVo", [](auto s, auto f) { G::GetGrassRootsDetailInformationWithId("L-1", s, f); },
            "GET", {{"userId", "42"}, {"orgId", "9"}, {"libraryId", "L-1"}}},
        {"celebrity/queryCelebrity", [](auto s, auto f) { G::GetGrassRootsTopWithSuccess(s, f); }, "GET",
            {{"orgId", "9"}}},
        // Ids in the address only, an empty object as the body.
        {"celebrity/praise", [](auto s, auto f) { G::PostGrassRootsLikeWithLibraryId(12, s, f); }, "POST",
            {{"libraryId", "12"}}, Json::object()},
        {search, [](auto s, auto f) { G::GetGrassRootsInformationListWithPage(2, "茶", s, f); }, "GET",
            with(page2, {{"userId", "42"}, {"orgId", "9"}, {"search", "茶"}})},
        // isShare 1 whatever the argument.
        {search, [](auto s, auto f) { G::GetGrassRootsInformationListWithPage(2, {}, 77, 0, s, f); }, "GET",
            with(page2, {{"userId", "42"}, {"orgId", "9"}, {"creator", "77"}, {"isShare", "1"}})},
        {"celebrity/markLibraryReaded", [](auto s, auto f) { G::ReadedLibraryByLibraryId(12, s, f); }, "POST",
            {{"userId", "42"}, {"orgId", "9"}, {"libraryId", "12"}}, Json::object()},
        {"ossAuth/signForUploadMaterial", [](auto s, auto f) { G::GetUploadDataTokenWithFileName("abc.png", s, f); },
            "GET", {{"orgId", "9"}, {"fileName", "abc.png"}}},
        {"celebrity/share", [](auto s, auto f) { G::PostShareDataWithLibraryId(12, s, f); }, "POST",
            {{"libraryId", "12"}}, Json::object()},
        {"celebrity/cancelShare", [](auto s, auto f) { G::PostCancelShareDataWithLibraryId(12, s, f); }, "POST",
            {{"libraryId", "12"}}, Json::object()},
        {"celebrity/deleteLibrary", [](auto s, auto f) { G::PostDeleteShareDataWithLibraryId(12, s, f); }, "POST",
            {{"libraryId", "12"}}, Json::object()},
        {"celebrity/getClassify", [](auto s, auto f) { G::GetUploadFileTagWithSuccess(s, f); }, "GET", {}},
        // desc under `description`; the tag ids in choice order, only when there are some.
        {"celebrity/createLibrary", [](auto s, auto f) { G::PostCreateNewLibraryWithInfo(newMaterial(), s, f); },
            "POST", {},
            {{"title", "门店陈列"}, {"minDescription", "简介"}, {"description", "摘要"},
                {"smallIcon", "https://oss.example/m/cover.jpg"}, {"resUrl", "https://oss.example/m/abc.png"},
                {"classifyIds", {3, 1}}}},
        {"celebrity/createLibrary", [&](auto s, auto f) { G::PostCreateNewLibraryWithInfo(withoutTags, s, f); },
            "POST", {},
            {{"title", "门店陈列"}, {"minDescription", "简介"}, {"description", "摘要"},
                {"smallIcon", "https://oss.example/m/cover.jpg"}, {"resUrl", "https://oss.example/m/abc.png"}}},
        {"celebrity/createLibrary",
            [](auto s, auto f) { G::PostCreateNewLibraryWithInfo(LumoMySpaceNewLibraryInfo(), s, f); }, "POST", {},
            Json::object()},
        {"studyCommon/collect", [](auto s, auto f) { G::GetGrassRootsCollectInformationWithLibraryId(12, s, f); },
            "GET", {{"userId", "42"}, {"orgId", "9"}, {"objId", "12"}, {"objType", "5"}}},
        {"studyCommon/cancelCollect",
            [](auto s, auto f) { G::GetGrassRootsCancelCollectInformationWithLibraryId(12, s, f); }, "GET",
            {{"userId", "42"}, {"orgId", "9"}, {"objId", "12"}, {"objType", "5"}}},
        {"celebrity/getMaterialCollect", [](auto s, auto f) { G::GetMyFavoritedInformationListWithPage(2, s, f); },
            "GET", with(page2, {{"userId", "42"}})},
        {"celebrity/getMaterialCollect",
            [](auto s, auto f) { G::GetMyFavoritedMySpaceInformationListWithPage(2, "茶", s, f); }, "GET",
            with(page2, {{"userId", "42"}, {"search", "茶"}})},
    });
}

// In the own space the creator is the session's user and the order is "my", whatever order text is
// handed in. In the library the order text counts, with "new" in place of an empty or absent one,
// and neither creator nor isShare is sent.
TEST_F(GrassRootsRequestTest, TheTagListFollowsTheOwnSpaceRules)
{
    signIn();
    struct Case {
        std::string name;
        Send send;
        QueryPairs query; // in the order the core writes them (ascending keys)
    };
    // The arguments are the page, the own-space flag, isShare, the type, the order text, the tag
    // and informationType. An isShare of 2 means no filter, while 0 is a real value and is sent. A
    // type of 0 leaves out resTypeId. In the last row the 7 for informationType appears nowhere in
    // the query, and the number 8 for the tag arrives as "8".
    const std::vector<Case> cases = {
        {"own space, isShare 2: no isShare",
            [](auto s, auto f) { G::GetGrassRootsInformationTagListWithPage(1, true, 2, 0, "hot", {}, 0, s, f); },
            {{"creator", "42"}, {"orderBy", "my"}, {"page", "1"}, {"pageSize", "10"}}},
        {"own space, isShare 0 is sent",
            [](auto s, auto f) { G::GetGrassRootsInformationTagListWithPage(1, true, 0, 0, {}, {}, 0, s, f); },
            {{"creator", "42"}, {"isShare", "0"}, {"orderBy", "my"}, {"page", "1"}, {"pageSize", "10"}}},
        {"own space with a type and a tag",
            [](auto s, auto f) { G::GetGrassRootsInformationTagListWithPage(3, true, 1, 4, {}, "t-8", 0, s, f); },
            {{"classify", "t-8"}, {"creator", "42"}, {"isShare", "1"}, {"orderBy", "my"}, {"page", "3"},
                {"pageSize", "10"}, {"resTypeId", "4"}}},
        {"library, empty order text: new, never creator or isShare",
            [](auto s, auto f) { G::GetGrassRootsInformationTagListWithPage(1, false, 1, 0, "", {}, 0, s, f); },
            {{"orderBy", "new"}, {"page", "1"}, {"pageSize", "10"}}},
        {"library, no order text",
            [](auto s, auto f) { G::GetGrassRootsInformationTagListWithPage(1, false, 0, 0, {}, {}, 0, s, f); },
            {{"orderBy", "new"}, {"page", "1"}, {"pageSize", "10"}}},
        {"library, an order text, informationType not sent",
            [](auto s, auto f) { G::GetGrassRootsInformationTagListWithPage(2, false, 2, 1, "hot", 8, 7, s, f); },
            {{"classify", "8"}, {"orderBy", "hot"}, {"page", "2"}, {"pageSize", "10"}, {"resTypeId", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto request = sent("/celebrity/queryLibraryBySearch", c.send);
        EXPECT_EQ(request.method, "GET");
        // Compared as a list of pairs, so the order counts and a key sent twice would show; a map
        // would hide both.
        EXPECT_EQ(decodedPairs(request.query), c.query);
    }
}

TEST_F(GrassRootsRequestTest, ValuesKeepTheirKindAndListsGoInOrder)
{
    signIn();
    // A text id stays a text ("01" is not 1) and a number stays a number.
    const auto text = sent("celebrity/createLibrary", [](auto s, auto f) {
        // Only the title and the tags are set, so the body must hold exactly two keys.
        LumoMySpaceNewLibraryInfo info;
        info.title = "01";
        // One whole number and one fraction: 7 must not turn into 7.0 or a text, and 2.5 must not
        // be cut to 2.
        info.classTagIds = {foundation::Number(7), foundation::Number(2.5)};
        G::PostCreateNewLibraryWithInfo(info, s, f);
    });
    EXPECT_EQ(text.json(), Json({{"title", "01"}, {"classifyIds", {7, 2.5}}}));

    // A list of ids handed to a collect goes as one "objId[]" pair per id, in the list's order.
    const auto collect = sent("studyCommon/collect", [](auto s, auto f) {
        // The list mixes numbers with a text and is not sorted. Its "01" keeps the leading zero,
        // and it stays between 3 and 2 instead of moving to its place by value.
        G::GetGrassRootsCollectInformationWithLibraryId(Value(Value::Array{3, "01", 2}), s, f);
    });
    // The keys ascend, but pairs under the same key keep the order of the list, so 3, "01", 2
    // comes before objType.
    EXPECT_EQ(decodedPairs(collect.query),
        (QueryPairs{{"objId[]", "3"}, {"objId[]", "01"}, {"objId[]", "2"}, {"objType", "5"}, {"orgId", "9"},
            {"userId", "42"}}));
}

TEST_F(GrassRootsRequestTest, AnIdInAnAddressArrivesAsOneValue)
{
    signIn();
    // The id is handed to the call as a text, so one list of difficult ids can serve all five
    // operations.
    struct Case {
        std::string path;
        std::function<void(const std::string&, LumoSharedRequest::Success, LumoSharedRequest::Failure)> send;
    };
    const std::vector<Case> cases = {
        {"celebrity/praise", [](auto id, auto s, auto f) { G::PostGrassRootsLikeWithLibraryId(id, s, f); }},
        {"celebrity/markLibraryReaded", [](auto id, auto s, auto f) { G::ReadedLibraryByLibraryId(id, s, f); }},
        {"celebrity/share", [](auto id, auto s, auto f) { G::PostShareDataWithLibraryId(id, s, f); }},
        {"celebrity/cancelShare", [](auto id, auto s, auto f) { G::PostCancelShareDataWithLibraryId(id, s, f); }},
        {"celebrity/deleteLibrary", [](auto id, auto s, auto f) { G::PostDeleteShareDataWithLibraryId(id, s, f); }},
    };
    for (const auto& c : cases) {
        // Each id holds something with a meaning of its own in an address. Unencoded,
        // "12&userId=1" would end the id at 12 and add a userId, and "素材#1" would lose everything
        // from the # on, since a fragment is not sent. The blank and the Chinese text need
        // encoding to be valid there at all.
        for (const std::string id : {"a b", "x/y", "what?", "12&userId=1", "素材#1", "百胜"}) {
            SCOPED_TRACE(c.path + " " + id);
            const auto request = sent(c.path, [&](auto s, auto f) { c.send(id, s, f); });
            // The path is compared in full, so an id with a slash or a question mark must not have
            // leaked into it.
            EXPECT_EQ(request.path, "/" + c.path);
            // at throws when libraryId is missing, which fails the test just as a wrong value
            // does.
            EXPECT_EQ(decodedQuery(request.query).at("libraryId"), id);
            EXPECT_EQ(request.json(), Json::object());
        }
    }
}

TEST_F(GrassRootsRequestTest, AddressesWithoutTheirValuesSendNothing)
{
    signIn();
    // An absent value and a null are two different states of Value, and both have to count as no
    // id.
    for (const Value& missing : {Value(), Value::null()}) {
        expectSendsNothing([&](auto s, auto f) { G::PostGrassRootsLikeWithLibraryId(missing, s, f); });
        expectSendsNothing([&](auto s, auto f) { G::ReadedLibraryByLibraryId(missing, s, f); });
        expectSendsNothing([&](auto s, auto f) { G::PostShareDataWithLibraryId(missing, s, f); });
        expectSendsNothing([&](auto s, auto f) { G::PostCancelShareDataWithLibraryId(missing, s, f); });
        expectSendsNothing([&](auto s, auto f) { G::PostDeleteShareDataWithLibraryId(missing, s, f); });
    }
    // The read mark also needs the session's user and the organisation.
    LoginResultInfo::sharedLoginResult()->userId = {};
    // The id is valid here; the user alone is missing.
    expectSendsNothing([](auto s, auto f) { G::ReadedLibraryByLibraryId(12, s, f); });
    // Restores the user, so that the organisation is the one thing missing in the next check.
    signIn();
    // The organisation comes from this configuration, so dropping it takes orgId away while the
    // session stays.
    LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
    expectSendsNothing([](auto s, auto f) { G::ReadedLibraryByLibraryId(12, s, f); });
}

TEST_F(GrassRootsRequestTest, AnswersAndRefusalsPassThrough)
{
    signIn();
    // The answer in the service's usual envelope: flag tells success and result holds the upload
    // authorisation.
    const Json answer = {{"flag", true},
        {"result",
            {{"accessId", "AK-1"}, {"policy", "cG9saWN5"}, {"signature", "c2ln"}, {"host", "https://oss.example"},
                {"dir", "m/abc.png"}}}};
    sent("ossAuth/signForUploadMaterial", [](auto s, auto f) { G::GetUploadDataTokenWithFileName("abc.png", s, f); },
        answer);

    // The refusal is a well-formed answer whose flag is false, so it tests the reading of the
    // envelope and not the handling of a broken connection.
    service.on("POST", "celebrity/deleteLibrary", Reply::json({{"flag", false}, {"msg", "素材不存在"}}));
    Outcome outcome;
    G::PostDeleteShareDataWithLibraryId(12, outcome.success(), outcome.failure());
    finish(outcome);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
    // The failure callback ran, but with an empty error. A caller therefore cannot rely on the
    // error to find out whether the request failed.
    EXPECT_FALSE(outcome.error);
}

// --- The direct upload to the object storage ------------------------------------------------

// A photo whose best JPEG is far above the upload limit, so the limit has to be met.
graphics::Image noisyPhoto()
{
    // The fixed seed gives the same picture in each run. Random pixels have no smooth areas for
    // JPEG to compress, which is what makes the file large.
    std::mt19937 random(5);
    std::vector<std::uint8_t> rgba(1280u * 960u * 4u);
    // Four bytes make a pixel, and the last of them is the alpha: the indices 3, 7, 11 and so on
    // get 255, so the picture is opaque and just its colours are noise.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(random());
    return graphics::Image::fromRgba(1280, 960, rgba);
}

// The object storage: a second fake service over HTTPS at "localhost", whose certificate the
// client is told to trust for that host alone. The learning service stays on plain HTTP.
class StorageUploadTest : public GrassRootsRequestTest {
protected:
    // Adds a signed-in session and a trusted storage to the request fixture. The certificate goes
    // through a file because pin takes a path, and without the pin the uploads would fail at the
    // TLS handshake.
    void SetUp() override
    {
        GrassRootsRequestTest::SetUp();
        signIn();
        const auto file = home() / "storage.cer";
        storage.certificate().writeDer(file);
        ASSERT_TRUE(net::Client::shared().pin("localhost", file));
        // The default answer is the storage's success: status 200 together with its Server header.
        // A test that needs another one replaces it through storage.on.
        storage.on("POST", "/", Reply::withStatus(200).header("Server", "AliyunOSS"));
    }

    // The authorisation as the signing answer gives it, for this storage.
    LumoGrassRootsUploadOSSSignatureInfo signature(const std::string& host) const
    {
        // The signature holds +, / and = on purpose. In a form body an unencoded + reads as a
        // blank, so a missing encoding would change the value. The dir is the same for all
        // uploads, whatever file name they use.
        return *LumoGrassRootsUploadOSSSignatureInfo::initDictionary({{"accessId", "AK-1"}, {"policy", "cG9saWN5"},
            {"signature", "c2ln+/="}, {"host", host}, {"dir", "material/2016/abc.png"}});
    }
    std::string storageHost() const { return "https://localhost:" + std::to_string(storage.port()); }

    // Sends one upload and waits for its outcome. The storage's log is emptied first, so a count
    // of 1 afterwards refers to this upload and not to an earlier one in the same test.
    Outcome upload(const Send& send)
    {
        storage.clearLog();
        Outcome outcome;
        send(outcome.success(), outcome.failure());
        // The callbacks report into the local outcome, so it may not be returned before finish has
        // waited for them.
        finish(outcome);
        return outcome;
    }

    // Has its own port and log, apart from the learning service, so each test can tell which of
    // the two was reached.
    FakeService storage{FakeService::Options{.https = true}};
};

TEST_F(StorageUploadTest, TheFormCarriesTheSignedFieldsInOrderThenTheFile)
{
    const auto photo = noisyPhoto();
    // A precondition of the size check further down: if the picture were below the limit to begin
    // with, that check would pass without any reduction.
    ASSERT_GT(photo.jpegData(1).size(), LumoNetworkRequest::kImageMaxBytes);
    auto recording
        = std::make_shared<const foundation::Bytes>(foundation::Bytes{0x00, 0x00, 0x00, 0x1C, 'f', 't', 'y', 'p'});
    const auto info = signature(storageHost());

    // The file name settles two things in the expectations, the name field and the file part's own
    // name, and the empty content type marks the case without a file part.
    struct Case {
        std::string name;
        Send send;
        std::string fileName;
        std::string contentType; // "" for no file part
    };
    // The picture and the recording go through two overloads of the same call. The last case hands
    // in an empty picture, which still sends the signed fields instead of failing.
    const std::vector<Case> cases = {
        {"picture", [&](auto s, auto f) { G::PostUploadFileWithImage(photo, info, "abc.png", s, f); }, "abc.png",
            "image/png"},
        {"recording", [&](auto s, auto f) { G::PostUploadFileWithImage(recording, info, "abc.m4a", s, f); },
            "abc.m4a", "audio/m4a"},
        {"no picture", [&](auto s, auto f) { G::PostUploadFileWithImage(graphics::Image(), info, "abc.jpg", s, f); },
            "abc.jpg", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        upload(c.send);
        ASSERT_EQ(storage.count("/"), 1u);
        const auto request = storage.last("/");
        EXPECT_EQ(request.method, "POST");
        // The key is the dir from the signature, even for the recording, while name follows the
        // file name of the case. Nothing derives one from the other.
        const QueryPairs fields = {{"OSSAccessKeyId", "AK-1"}, {"key", "material/2016/abc.png"}, {"name", c.fileName},
            {"policy", "cG9saWN5"}, {"signature", "c2ln+/="}, {"success_action_status", "200"}};
        if (c.contentType.empty()) {
            // Nothing to store: the six fields alone, as a form body.
            EXPECT_TRUE(request.parts.empty());
            // The decoded signature must still read "c2ln+/=", which holds only if its + was
            // encoded in the body.
            EXPECT_EQ(decodedPairs(request.body), fields);
            continue;
        }
        // Six fields and the file. The file has to be the last part, as a form upload to this kind
        // of storage expects the fields ahead of it.
        ASSERT_EQ(request.parts.size(), 7u);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(request.parts[i].name, fields[i].first);
            EXPECT_EQ(request.parts[i].data, fields[i].second);
            // A file name would turn a plain field into a file part, so the six must have none.
            EXPECT_TRUE(request.parts[i].fileName.empty());
        }
        const auto& file = request.parts[6];
        EXPECT_EQ(file.name, "file");
        EXPECT_EQ(file.fileName, c.fileName);
        // The content type goes by the extension of the file name and not by the bytes: "abc.png"
        // is sent as image/png although the picture is encoded as JPEG.
        EXPECT_EQ(file.contentType, c.contentType);
        if (c.name == "picture") {
            // FF D8 is the marker at the start of a JPEG file.
            EXPECT_TRUE(file.data.starts_with("\xFF\xD8")) << "JPEG bytes under the PNG label";
            EXPECT_LE(file.data.size(), LumoNetworkRequest::kImageMaxBytes);
        } else {
            // Built from the iterators and not from a C string, because the recording starts with
            // zero bytes, at which a C string would end.
            EXPECT_EQ(file.data, std::string(recording->begin(), recording->end())) << "unchanged";
        }
    }
}

// A small picture is enough here, since the test is about the answer and not about the size limit.
TEST_F(StorageUploadTest, AStoredFileAnswersExactlyTheStorageRecord)
{
    const auto outcome = upload([&](auto s, auto f) {
        G::PostUploadFileWithImage(graphics::Image::filled(graphics::Color(), {40, 30}), signature(storageHost()),
            "abc.png", s, f);
    });
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    // The storage's reply has no JSON body; the client builds this record from the Server header
    // and the status. The key is spelled "sever", and code that reads the record has to use that
    // spelling.
    EXPECT_EQ(outcome.answer, Json({{"sever", "AliyunOSS"}, {"stateCode", 200}}));
}

// Shows how a caller has to recognise a stored file: by stateCode in the answer, not by the
// success callback alone.
TEST_F(StorageUploadTest, OtherAnswersNeverLookLikeAStoredFile)
{
    struct Case {
        std::string name;
        Reply reply;
        bool fails;
    };
    // A 403 ends in the failure callback even though the Server header is the storage's. A 200
    // from another server, such as a proxy on the way, ends in the success callback, but its
    // answer lacks the storage record.
    const std::vector<Case> cases = {
        {"refused by the storage",
            Reply::text("<Error><Code>AccessDenied</Code></Error>", "application/xml", 403)
                .header("Server", "AliyunOSS"),
            true},
        {"status 200 from another server", Reply::json(Json::object()).header("Server", "nginx"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the success answer from SetUp for this case; the next case sets its own.
        storage.on("POST", "/", c.reply);
        const auto outcome = upload([&](auto s, auto f) {
            G::PostUploadFileWithImage(std::make_shared<const foundation::Bytes>(foundation::Bytes{1, 2}),
                signature(storageHost()), "abc.m4a", s, f);
        });
        EXPECT_EQ(outcome.failures, c.fails ? 1 : 0);
        EXPECT_EQ(outcome.successes, c.fails ? 0 : 1);
        // Checked for both cases, as this key is what tells a stored file from any other answer.
        EXPECT_FALSE(outcome.answer.contains("stateCode"));
    }
}

TEST_F(StorageUploadTest, OnlyAnHttpsStorageAddressIsUsed)
{
    // The same storage reached over plain HTTP would accept the upload; it is never asked.
    FakeService plain;
    // Gives the same success answer as the real target of the uploads, so a request that slipped
    // through would look like a stored file and not like a connection error.
    plain.on("POST", "/", Reply::withStatus(200).header("Server", "AliyunOSS"));
    const auto bytes = std::make_shared<const foundation::Bytes>(foundation::Bytes{1, 2, 3});
    struct Case {
        std::string host;
        int code;
    };
    // The scheme decides. Upper-case HTTP is still not https; "//localhost:port" has no scheme,
    // and "localhost:port" reads as if localhost were the scheme. An empty host is a different
    // error: it counts as a missing argument and not as an unsupported address.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(plain.port()), net::ErrorCode::kUnsupportedUrl},
        {"HTTP://localhost:" + std::to_string(plain.port()) + "/", net::ErrorCode::kUnsupportedUrl},
        {"ftp://localhost/", net::ErrorCode::kUnsupportedUrl},
        {"//localhost:" + std::to_string(storage.port()), net::ErrorCode::kUnsupportedUrl},
        {"localhost:" + std::to_string(storage.port()), net::ErrorCode::kUnsupportedUrl},
        {"", LumoSharedRequest::kMissingArgumentCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        const auto outcome
            = upload([&](auto s, auto f) { G::PostUploadFileWithImage(bytes, signature(c.host), "abc.m4a", s, f); });
        // A refused address must still answer, exactly once, through the failure callback;
        // otherwise a caller would wait for an upload that was not started.
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.error.code, c.code);
    }
    // A null host in the signing answer reads as empty: nothing to send to either.
    auto nullHost = LumoGrassRootsUploadOSSSignatureInfo::initDictionary({{"host", nullptr}, {"dir", "a"}});
    // The dir is present, so the missing host alone causes the error.
    EXPECT_EQ(upload([&](auto s, auto f) { G::PostUploadFileWithImage(bytes, *nullHost, "abc.m4a", s, f); })
                  .error.code,
        LumoSharedRequest::kMissingArgumentCode);
    // The plain service's log is not emptied between the cases, so this speaks for all of them
    // together.
    EXPECT_TRUE(plain.requests().empty());
    EXPECT_TRUE(storage.requests().empty());
}

TEST_F(StorageUploadTest, TheSessionTokenNeverReachesTheStorage)
{
    LoginResultInfo::sharedLoginResult()->accessToken = "tok-1";
    // The signing request to the service carries it ...
    sent("ossAuth/signForUploadMaterial", [](auto s, auto f) { G::GetUploadDataTokenWithFileName("abc.png", s, f); });
    // Shows that the token is set and that the hook adds it. Without this, its absence in the
    // uploads could simply mean that there was no token to send.
    EXPECT_EQ(service.last("ossAuth/signForUploadMaterial").headers.value(LumoTokenHeaderHook::kHeaderName), "tok-1");
    // ... the uploads to the storage do not, with a file or without.
    const auto info = signature(storageHost());
    // With a file the request is a multipart body, without one a plain form body. Both are tried
    // because they are built differently.
    const std::vector<Send> uploads = {
        [&](auto s, auto f) {
            G::PostUploadFileWithImage(std::make_shared<const foundation::Bytes>(foundation::Bytes{1}), info, "abc.m4a",
                s, f);
        },
        [&](auto s, auto f) { G::PostUploadFileWithImage(graphics::Image(), info, "abc.png", s, f); },
    };
    for (const auto& send : uploads) {
        upload(send);
        // Makes sure that the upload arrived, so the check for the missing header looks at a
        // request of this round.
        ASSERT_EQ(storage.count("/"), 1u);
        EXPECT_FALSE(storage.last("/").headers.has(LumoTokenHeaderHook::kHeaderName));
    }
}


// --- The upload records ---------------------------------------------------------------------

TEST(GrassRootsRecordTest, AreMadeByName)
{
    // The records are looked up by their names as text, so renaming a class or losing its
    // registration shows here and not at compile time.
    for (const char* name : {"LumoGrassRootsUploadOSSSignatureInfo", "LumoMySpaceNewLibraryInfo"}) {
        SCOPED_TRACE(name);
        const auto* cls = foundation::Class::named(name);
        // Has to stop the test on null, because the next line calls through the pointer.
        ASSERT_NE(cls, nullptr);
        EXPECT_NE(cls->create(), nullptr);
    }
}

TEST(GrassRootsRecordTest, TheSignatureTakesTheAccessIdAndReadsNullsAsEmpty)
{
    using Info = LumoGrassRootsUploadOSSSignatureInfo;
    // The member is called assessId, but the answer's key is accessId. The extra "assessId" entry
    // is a decoy: a mapping by member name would pick up "not this".
    const auto info = Info::initDictionary({{"accessId", "AK-1"}, {"assessId", "not this"}, {"policy", "cG9s"},
        {"signature", "c2ln"}, {"host", "https://oss.example/"}, {"dir", "m/abc.png"}});
    EXPECT_EQ(info->assessId, "AK-1");
    EXPECT_EQ(info->policy, "cG9s");
    EXPECT_EQ(info->signature, "c2ln");
    // The address is the two texts joined as they are. No slash is added, so it has to come from
    // the end of the host or the start of the dir.
    EXPECT_EQ(info->host.str() + info->dir.str(), "https://oss.example/m/abc.png") << "the stored file's address";

    // A null becomes the empty text, so the stored address is then the other part alone; a
    // missing key stays absent.
    const auto nulls
        = Info::initDictionary({{"accessId", nullptr}, {"host", "https://oss.example/"}, {"dir", nullptr}});
    // Null and missing end differently: accessId was sent as null and reads as "", while policy
    // was not in the answer at all and stays absent.
    EXPECT_EQ(nulls->assessId, "");
    EXPECT_EQ(nulls->dir, "");
    EXPECT_TRUE(nulls->policy.isAbsent());
    EXPECT_EQ(nulls->host.str() + nulls->dir.str(), "https://oss.example/");
    // An array in place of an object still gives a record, so the arrow needs no null check for
    // it, but all that is read from it is absent.
    EXPECT_TRUE(Info::initDictionary(Json::array())->host.isAbsent()) << "no answer, no fields";

    // Its JSON form uses the answer's key, so it maps back to the same record.
    const Json json = foundation::JsonModel::toJson(*info);
    // toJson must write accessId, not the member's name, or fromJson would not find the value
    // again.
    EXPECT_EQ(json,
        Json({{"accessId", "AK-1"}, {"policy", "cG9s"}, {"signature", "c2ln"}, {"host", "https://oss.example/"},
            {"dir", "m/abc.png"}}));
    const auto back = foundation::JsonModel::fromJson<Info>(json);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->assessId, "AK-1");
    // Comparing the whole JSON a second time covers the fields that are not checked one by one
    // above.
    EXPECT_EQ(foundation::JsonModel::toJson(*back), json);
}

TEST(GrassRootsRecordTest, TheNewMaterialSurvivesAJsonRoundTripUnderItsSentKeys)
{
    const auto info = newMaterial();
    // Two members go under other keys: desc becomes description and classTagIds becomes
    // classifyIds. The remaining keys match their members.
    const Json json = foundation::JsonModel::toJson(info);
    EXPECT_EQ(json,
        Json({{"title", "门店陈列"}, {"minDescription", "简介"}, {"description", "摘要"},
            {"smallIcon", "https://oss.example/m/cover.jpg"}, {"resUrl", "https://oss.example/m/abc.png"},
            {"classifyIds", {3, 1}}}));
    const auto back = foundation::JsonModel::fromJson<LumoMySpaceNewLibraryInfo>(json);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->desc, "摘要");
    // Compares the ids with those of the first record, so their number, kind and order all have to
    // survive.
    EXPECT_EQ(back->classTagIds, info.classTagIds);
    EXPECT_EQ(foundation::JsonModel::toJson(*back), json);
    // A new record starts with an empty list and not an unset one, which is why the create request
    // for it can leave out classifyIds.
    EXPECT_TRUE(LumoMySpaceNewLibraryInfo().classTagIds.empty());
}

} // namespace
} // namespace apitest
