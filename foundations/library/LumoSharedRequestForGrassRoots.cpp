/*
 * Builds the network requests of the materials library and hands them to the network manager. List
 * requests collect their parameters and start a GET, while praise, share, withdraw and delete go
 * through postLibraryAddress, which puts the id into the address. Storing a new material takes
 * three calls in order: GetUploadDataTokenWithFileName fetches a signature,
 * PostUploadFileWithImage sends the file to the storage with it, and PostCreateNewLibraryWithInfo
 * passes on the stored addresses. Both upload overloads meet in uploadFile, which checks the
 * storage address first.
 */
#include "foundations/library/LumoSharedRequestForGrassRoots.h"

#include "foundations/library/LumoGrassRootsUploadOSSSignatureInfo.h"
#include "foundations/library/LumoMySpaceNewLibraryInfo.h"

#include "app/common/LumoCommonMethod.h"

#include "platform/net/Url.h"

#include <string>

namespace {

using foundation::Value;

// The plain lists and searches share this path; which materials are asked for depends on the
// parameters the methods add.
constexpr const char* kSearchPath = "celebrity/queryLibraryBySearch";
// The tag list keeps the leading "/" of its path.
constexpr const char* kTagSearchPath = "/celebrity/queryLibraryBySearch";
// Collects and favourites name a material by this object type.
constexpr long long kMaterialObjType = 5;
// Asks the storage to answer a stored file with status 200.
constexpr long long kStorageSuccessStatus = 200;
// isShare of the tag list that means "either": no isShare key.
constexpr long long kEitherShareState = 2;

// Turns an unset value into the empty text, so callers can test for emptiness or pass on a file
// name without looking at the value's kind.
std::string text(const Value& value) { return value.isEmptyValue() ? std::string() : value.stringValue(); }

} // namespace

// Lists one contributor's materials a page at a time; isShare is fixed at 1, so this request does
// not ask for unshared ones.
LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::GetGrassRootsInformationListWithCreatorId(
    const Value& creatorId, long long pageNumber, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("creator", creatorId)
        .add("page", pageNumber)
        .add("pageSize", kPageSize)
        .add("isShare", 1)
        .add("orderBy", "new");
    return networkManager().getDataWithPath(kSearchPath, params, std::move(success), std::move(failure));
}

// The same contributor list narrowed by a search text. It names the creator but sends no user,
// organisation or sharing state, so those conditions are not part of this request.
LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::GetGrassRootsInformationListWithCreatorId(
    const Value& creatorId, const Value& searchText, long long pageNumber, Success success, Failure failure)
{
    Params params;
    params.add("search", searchText)
        .add("page", pageNumber)
        .add("pageSize", kPageSize)
        .add("creator", creatorId)
        .add("orderBy", "new");
    return networkManager().getDataWithPath(kSearchPath, params, std::move(success), std::move(failure));
}

LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::GetGrassRootsDetailInformationWithId(
    const Value& libraryId, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId()).add("orgId", organisationId()).add("libraryId", libraryId);
    return networkManager().getDataWithPath(
        "celebrity/getDetailLibraryVo", params, std::move(success), std::move(failure));
}

LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::GetGrassRootsTopWithSuccess(
    Success success, Failure failure)
{
    Params params;
    params.add("orgId", organisationId());
    return networkManager().getDataWithPath("celebrity/queryCelebrity", params, std::move(success), std::move(failure));
}

LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::PostGrassRootsLikeWithLibraryId(
    const Value& libraryId, Success success, Failure failure)
{
    return postLibraryAddress("celebrity/praise?libraryId=%@", libraryId, std::move(success), std::move(failure));
}

// A search within the organisation: without creator and isShare keys, the request limits neither
// the contributor nor the sharing state. It asks for no particular order either.
LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::GetGrassRootsInformationListWithPage(
    long long page, const Value& searchText, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("page", page)
        .add("pageSize", kPageSize)
        .add("search", searchText);
    return networkManager().getDataWithPath(kSearchPath, params, std::move(success), std::move(failure));
}

// Adds the contributor to the search above. The sharing argument is left unnamed because it has no
// influence on the request.
LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::GetGrassRootsInformationListWithPage(
    long long page, const Value& searchText, const Value& creatorId, const Value& /*isShare*/, Success success,
    Failure failure)
{
    // Only shared materials are listed here, whatever the caller asks.
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("page", page)
        .add("pageSize", kPageSize)
        .add("search", searchText)
        .add("creator", creatorId)
        .add("isShare", 1);
    return networkManager().getDataWithPath(kSearchPath, params, std::move(success), std::move(failure));
}

LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::ReadedLibraryByLibraryId(
    const Value& libraryId, Success success, Failure failure)
{
    // Every id travels only in the address, each encoded as one component; an address with a
    // hole in it is never sent.
    const auto userId = sessionUserId();
    const auto orgId = organisationId();
    // All three ids are checked before the address is built, since fillPath works from their
    // texts. A missing one ends the call here, before the network manager is asked to post.
    if (userId.isNothing() || orgId.isNothing() || libraryId.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // The values fill the placeholders from left to right, so their order must match the template:
    // user 7, organisation 3 and material 42 give userId=7&orgId=3&libraryId=42.
    const auto path = fillPath("celebrity/markLibraryReaded?userId=%@&orgId=%@&libraryId=%@",
        {userId.stringValue(), orgId.stringValue(), libraryId.stringValue()});
    return networkManager().postDataWithPath(path, Params(), std::move(success), std::move(failure));
}

// First step of an upload. The `result` of the answer becomes the
// LumoGrassRootsUploadOSSSignatureInfo that PostUploadFileWithImage needs, so the file cannot be
// sent before this call has succeeded.
LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::GetUploadDataTokenWithFileName(
    const Value& fileName, Success success, Failure failure)
{
    Params params;
    params.add("orgId", organisationId()).add("fileName", fileName);
    return networkManager().getDataWithPath(
        "ossAuth/signForUploadMaterial", params, std::move(success), std::move(failure));
}

// Only the service is told; the caller's LumoGrassRootsLibraryInfo keeps its old state until the
// caller changes it.
LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::PostShareDataWithLibraryId(
    const Value& libraryId, Success success, Failure failure)
{
    return postLibraryAddress("celebrity/share?libraryId=%@", libraryId, std::move(success), std::move(failure));
}

LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::PostCancelShareDataWithLibraryId(
    const Value& libraryId, Success success, Failure failure)
{
    return postLibraryAddress(
        "celebrity/cancelShare?libraryId=%@", libraryId, std::move(success), std::move(failure));
}

LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::PostDeleteShareDataWithLibraryId(
    const Value& libraryId, Success success, Failure failure)
{
    return postLibraryAddress(
        "celebrity/deleteLibrary?libraryId=%@", libraryId, std::move(success), std::move(failure));
}

// Compresses the picture to the size limit before sending. A null picture leaves file null, and
// uploadFile still checks the address and passes the null on.
LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::PostUploadFileWithImage(
    const graphics::Image& image, const LumoGrassRootsUploadOSSSignatureInfo& signatureInfo,
    const Value& imageFileName, Success success, Failure failure)
{
    std::shared_ptr<const LumoUploadFileInfo> file;
    if (!image.isNull()) {
        // JPEG bytes within the limit, labelled as PNG: a drawable picture always has a PNG form.
        auto data = std::make_shared<const foundation::Bytes>(
            LumoCommonMethod::compressedImageDataWithImage(image, LumoNetworkRequest::kImageMaxBytes));
        file = std::make_shared<const LumoUploadFileInfo>(
            std::move(data), text(imageFileName), LumoUploadFileInfo::Png);
    }
    return uploadFile(std::move(file), signatureInfo, imageFileName, std::move(success), std::move(failure));
}

LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::PostUploadFileWithImage(
    const std::shared_ptr<const foundation::Bytes>& recording,
    const LumoGrassRootsUploadOSSSignatureInfo& signatureInfo, const Value& imageFileName, Success success,
    Failure failure)
{
    // The recording's bytes are shared, not copied, and go as they are.
    std::shared_ptr<const LumoUploadFileInfo> file;
    if (recording)
        file = std::make_shared<const LumoUploadFileInfo>(recording, text(imageFileName), LumoUploadFileInfo::M4a);
    return uploadFile(std::move(file), signatureInfo, imageFileName, std::move(success), std::move(failure));
}

LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::uploadFile(
    std::shared_ptr<const LumoUploadFileInfo> file, const LumoGrassRootsUploadOSSSignatureInfo& signatureInfo,
    const Value& fileName, Success success, Failure failure)
{
    // The storage address is the signing answer's host, taken whole; only an https address is
    // used, so the signed form and the file never travel in the clear or to another scheme.
    const std::string& host = signatureInfo.host.str();
    // Two kinds of failure are kept apart: an empty host counts as a missing argument, while a
    // host that does not parse, has another scheme or lacks a host name gives kUnsupportedUrl.
    if (host.empty())
        return failWithMissingArgument(std::move(failure));
    const auto address = net::Url::parse(host);
    if (!address || address->scheme() != "https" || address->host().empty())
        return networkManager().failWithoutSending(
            {net::ErrorCode::kUnsupportedUrl, "the storage address is not an https address"}, std::move(failure));

    // The form fields go out in ascending order of their names, the file last.
    Params params;
    // `name` is the caller's file name, while `key` is the object name from the signing answer, so
    // the place in the storage does not follow from the name given here.
    params.add("name", fileName)
        .add("key", signatureInfo.dir)
        .add("policy", signatureInfo.policy)
        .add("OSSAccessKeyId", signatureInfo.assessId)
        .add("success_action_status", kStorageSuccessStatus)
        .add("signature", signatureInfo.signature);
    // The whole address goes in place of a path, since this request is for the storage and not the
    // learning service.
    return networkManager().postDataWithPath(
        host, params, std::move(file), false, std::move(success), std::move(failure));
}

LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::GetUploadFileTagWithSuccess(
    Success success, Failure failure)
{
    return networkManager().getDataWithPath("celebrity/getClassify", Params(), std::move(success), std::move(failure));
}

// Last step of an upload: smallIcon and resUrl carry stored addresses, so the files have to be in
// the storage before this is sent.
LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::PostCreateNewLibraryWithInfo(
    const LumoMySpaceNewLibraryInfo& info, Success success, Failure failure)
{
    Params params;
    params.add("title", info.title)
        .add("minDescription", info.minDescription)
        .add("description", info.desc)
        .add("smallIcon", info.smallIcon)
        .add("resUrl", info.resUrl);
    // Without chosen tags the key classifyIds is left out altogether, rather than sent as an empty
    // list.
    if (!info.classTagIds.empty()) {
        // Copies the ids in the order they were chosen and leaves the record as it is; tag 9 and
        // then tag 4 are sent as 9, 4.
        Value::Array ids(info.classTagIds.begin(), info.classTagIds.end());
        params.add("classifyIds", Value(std::move(ids)));
    }
    return networkManager().postDataWithPath("celebrity/createLibrary", params, std::move(success), std::move(failure));
}

// Builds one request for two uses: the user's own space and the general list. isShare counts only
// in the first, orderByText only in the second, and the unnamed number is not sent.
LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::GetGrassRootsInformationTagListWithPage(
    long long page, bool isMySpace, long long isShare, long long resTypeId, const Value& orderByText,
    const Value& tagId, long long /*informationType*/, Success success, Failure failure)
{
    Params params;
    params.add("page", page).add("pageSize", kPageSize);
    if (isMySpace) {
        params.add("orderBy", "my").add("creator", sessionUserId());
        // With isShare 1 the key is sent as 1; with 2 it is omitted, so the request does not tell
        // shared from unshared materials.
        if (isShare != kEitherShareState)
            params.add("isShare", isShare);
    } else if (text(orderByText).empty()) {
        // An unset or empty order falls back to `new`, the order the contributor lists use.
        params.add("orderBy", "new");
    } else {
        params.add("orderBy", orderByText);
    }
    // 0 sets no resource type, so the key is omitted; 3 would send resTypeId as 3.
    if (resTypeId != 0)
        params.add("resTypeId", resTypeId);
    params.add("classify", tagId);
    return networkManager().getDataWithPath(kTagSearchPath, params, std::move(success), std::move(failure));
}

// The pair objId and objType names the material. The change goes out as a GET with parameters,
// unlike praise and share, which are posted with the id in the address.
LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::GetGrassRootsCollectInformationWithLibraryId(
    const Value& libraryId, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("objId", libraryId)
        .add("objType", kMaterialObjType);
    return networkManager().getDataWithPath("studyCommon/collect", params, std::move(success), std::move(failure));
}

LumoSharedRequestForGrassRoots::Transfer
LumoSharedRequestForGrassRoots::GetGrassRootsCancelCollectInformationWithLibraryId(
    const Value& libraryId, Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("objId", libraryId)
        .add("objType", kMaterialObjType);
    return networkManager().getDataWithPath(
        "studyCommon/cancelCollect", params, std::move(success), std::move(failure));
}

LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::GetMyFavoritedInformationListWithPage(
    long long page, Success success, Failure failure)
{
    Params params;
    params.add("page", page).add("pageSize", kPageSize).add("userId", sessionUserId());
    return networkManager().getDataWithPath(
        "celebrity/getMaterialCollect", params, std::move(success), std::move(failure));
}

// The favourites list with a search text added; the path is the same, so only the `search` key
// tells the two requests apart.
LumoSharedRequestForGrassRoots::Transfer
LumoSharedRequestForGrassRoots::GetMyFavoritedMySpaceInformationListWithPage(
    long long page, const Value& searchText, Success success, Failure failure)
{
    Params params;
    params.add("page", page).add("pageSize", kPageSize).add("userId", sessionUserId()).add("search", searchText);
    return networkManager().getDataWithPath(
        "celebrity/getMaterialCollect", params, std::move(success), std::move(failure));
}

LumoSharedRequestForGrassRoots::Transfer LumoSharedRequestForGrassRoots::postLibraryAddress(
    std::string_view pathTemplate, const Value& libraryId, Success success, Failure failure)
{
    // The id travels only in the address, encoded as one component; without it nothing is sent.
    if (libraryId.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // For the template celebrity/share?libraryId=%@ and id 42 the path becomes
    // celebrity/share?libraryId=42; the parameters stay empty because the address already says
    // everything.
    const auto path = fillPath(pathTemplate, {libraryId.stringValue()});
    return networkManager().postDataWithPath(path, Params(), std::move(success), std::move(failure));
}
