#pragma once

// The requests of the organisation's materials library: the library lists (all materials, a
// person's materials, the user's own space, searches, tag filters), a material's detail, the top
// contributors, praise, read marks, sharing, unsharing and deleting, favourites, the upload tags,
// the creation of a new material, and the direct upload of a material's file to the object
// storage that the learning service signs.
//
// It follows the request conventions: no state, one network-core call per operation, answers
// handed on unread, absent values left out. Pages and the tag list's isShare and resTypeId are
// integers sent as numbers; ids, texts and file names are handed on as the caller gives them.
//
// Safe forms:
// - Ids that travel in an address (praise, read mark, share, unshare, delete) go in through
//   fillPath, each percent-encoded as one component; an address that would lack a value is
//   never sent, and failure is called at once.
// - The file upload goes only to an `https` address taken whole from the signing answer; any
//   other address fails at once without sending. It carries no session token, since the core
//   gives the token to the service's own origins only, and only its answer is read by the
//   object storage's success rule (status 200 from the server "AliyunOSS").
#include "api/LumoSharedRequest.h"

#include "platform/foundation/values/Bytes.h"
#include "platform/graphics/Image.h"

#include <memory>

class LumoGrassRootsUploadOSSSignatureInfo;
class LumoMySpaceNewLibraryInfo;

class LumoSharedRequestForGrassRoots : public LumoSharedRequest {
public:
    // The materials a person shares, newest first.
    static Transfer GetGrassRootsInformationListWithCreatorId(
        const foundation::Value& creatorId, long long pageNumber, Success success, Failure failure);
    // A search among a person's materials; neither the user nor the organisation is sent.
    static Transfer GetGrassRootsInformationListWithCreatorId(const foundation::Value& creatorId,
        const foundation::Value& searchText, long long pageNumber, Success success, Failure failure);
    static Transfer GetGrassRootsDetailInformationWithId(
        const foundation::Value& libraryId, Success success, Failure failure);
    static Transfer GetGrassRootsTopWithSuccess(Success success, Failure failure);
    // POST {} with the library id in the address only.
    static Transfer PostGrassRootsLikeWithLibraryId(
        const foundation::Value& libraryId, Success success, Failure failure);
    static Transfer GetGrassRootsInformationListWithPage(
        long long page, const foundation::Value& searchText, Success success, Failure failure);
    // Always sends isShare 1: the isShare argument does not change the request.
    static Transfer GetGrassRootsInformationListWithPage(long long page, const foundation::Value& searchText,
        const foundation::Value& creatorId, const foundation::Value& isShare, Success success, Failure failure);
    // POST {} with the session user, the organisation and the library id in the address only.
    static Transfer ReadedLibraryByLibraryId(const foundation::Value& libraryId, Success success, Failure failure);
    // Asks for the authorisation to store one file (see LumoGrassRootsUploadOSSSignatureInfo).
    static Transfer GetUploadDataTokenWithFileName(
        const foundation::Value& fileName, Success success, Failure failure);
    // POST {} with the library id in the address only.
    static Transfer PostShareDataWithLibraryId(const foundation::Value& libraryId, Success success, Failure failure);
    static Transfer PostCancelShareDataWithLibraryId(
        const foundation::Value& libraryId, Success success, Failure failure);
    static Transfer PostDeleteShareDataWithLibraryId(
        const foundation::Value& libraryId, Success success, Failure failure);

    // The direct upload of one file to the object storage at the authorisation's `host`, as a
    // multipart form: OSSAccessKeyId, key, name, policy, signature, success_action_status 200,
    // then the part "file" named by the file name. A picture goes as JPEG within the upload
    // limit labelled "image/png"; a null picture sends the six fields alone as a form body.
    // A stored file answers {"sever": "AliyunOSS", "stateCode": 200}.
    static Transfer PostUploadFileWithImage(const graphics::Image& image,
        const LumoGrassRootsUploadOSSSignatureInfo& signatureInfo, const foundation::Value& imageFileName,
        Success success, Failure failure);
    // The same for a recording: its bytes unchanged, labelled "audio/m4a"; no bytes send the six
    // fields alone.
    static Transfer PostUploadFileWithImage(const std::shared_ptr<const foundation::Bytes>& recording,
        const LumoGrassRootsUploadOSSSignatureInfo& signatureInfo, const foundation::Value& imageFileName,
        Success success, Failure failure);

    static Transfer GetUploadFileTagWithSuccess(Success success, Failure failure);
    // classifyIds only when the record has tags; desc goes under `description`.
    static Transfer PostCreateNewLibraryWithInfo(
        const LumoMySpaceNewLibraryInfo& info, Success success, Failure failure);
    // The own space (isMySpace) lists the user's materials under orderBy "my", with isShare
    // unless it is 2; otherwise the order text, or "new" when it is empty, and no creator or
    // isShare. resTypeId only when it is not 0, classify only when a tag is given;
    // informationType is accepted and not sent.
    static Transfer GetGrassRootsInformationTagListWithPage(long long page, bool isMySpace, long long isShare,
        long long resTypeId, const foundation::Value& orderByText, const foundation::Value& tagId,
        long long informationType, Success success, Failure failure);
    static Transfer GetGrassRootsCollectInformationWithLibraryId(
        const foundation::Value& libraryId, Success success, Failure failure);
    static Transfer GetGrassRootsCancelCollectInformationWithLibraryId(
        const foundation::Value& libraryId, Success success, Failure failure);
    static Transfer GetMyFavoritedInformationListWithPage(long long page, Success success, Failure failure);
    static Transfer GetMyFavoritedMySpaceInformationListWithPage(
        long long page, const foundation::Value& searchText, Success success, Failure failure);

private:
    static Transfer uploadFile(std::shared_ptr<const LumoUploadFileInfo> file,
        const LumoGrassRootsUploadOSSSignatureInfo& signatureInfo, const foundation::Value& fileName,
        Success success, Failure failure);
    // POST {} to the template filled with the library id.
    static Transfer postLibraryAddress(std::string_view pathTemplate, const foundation::Value& libraryId,
        Success success, Failure failure);
};
