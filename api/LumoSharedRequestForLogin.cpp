/*
 * Builds the requests around signing in. The short logins pick an organisation pair from the
 * shared configuration and pass it to the same worker methods that the long overloads call with
 * the caller's pair, and the organisation searches narrow down to one worker in the same way. The
 * state shared between requests is the service code in the first-page configuration: the password
 * login may write it, and the code login and the demo login may read it later, so the order of
 * these calls can change what is sent. Each method moves its callbacks into a single call and
 * returns that call's transfer.
 */
#include "api/LumoSharedRequestForLogin.h"

#include "app/config/LumoConfig.h"

namespace {

// Reads the shared configuration on every call instead of caching, so a code stored by an earlier
// password login is seen by the next request. Without a first page it gives a default-built Text,
// the same value the search without a province passes on to have its parameter left out.
foundation::Text firstPageServiceCode()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    return firstPage ? firstPage->serviceCode : foundation::Text();
}

// The first page and its organisation are tested in that order, as either can be null; if one is,
// the result is a default-built Text.
foundation::Text firstPageOrganisationCode()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    return firstPage && firstPage->orgConfig ? firstPage->orgConfig->code : foundation::Text();
}

// The organisation pair of the short logins.
struct OrganisationPair {
    // At most one member of the pair names an organisation: the code is empty whenever the id is
    // used, and the id is empty whenever the code is.
    foundation::Text orgCode;
    foundation::Value orgId;
};

// The first page's organisation id as text with an empty code, else the application code
// (absent when there is none) with an empty id.
OrganisationPair chosenOrganisationPair()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    // All three conditions must hold before the id is used. With a first-page organisation id of
    // 42 the pair is "" and "42"; with no first page, no organisation on it, or an id without a
    // value, the pair is the application code and "".
    if (firstPage && firstPage->orgConfig && firstPage->orgConfig->id.hasValue())
        return {"", firstPage->orgConfig->id.stringValue()};
    return {LumoConfig::sharedConfig().appCode(), ""};
}

} // namespace

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestIsRegistPhoneNumberWithParam(
    const foundation::Value& svcCode, const foundation::Text& userName, const foundation::Value& orgId,
    Success success, Failure failure)
{
    // The service code and the organisation both come from the caller and no session value is
    // read, so the check can be made before anyone has signed in.
    Params params;
    params.add("svcCode", svcCode).add("username", userName).add("orgId", orgId);
    return networkManager().getDataWithPath("register/checkUsername", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestSaveUserVipAndTrialWithParam(
    const foundation::Value& /*param*/, const foundation::Text& mobile, const foundation::Text& checkNum,
    const foundation::Text& password, const foundation::Value& orgId, Success success, Failure failure)
{
    Params params;
    params.add("svcCode", "0")
        .add("mobile", mobile)
        .add("checkNum", checkNum)
        .add("password", password)
        .add("orgId", orgId);
    return networkManager().postDataWithPath("register/mnc", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestQuickTasteWithOrgId(
    const foundation::Value& orgId, const foundation::Text& mobile, const foundation::Text& checkNum,
    Success success, Failure failure)
{
    Params params;
    // The edition decides where the service code comes from. Kestrum reads both codes from the
    // first page, so a password login made earlier can have changed the one sent here; the other
    // editions send the fixed text "0" and no orgCode key.
    if (isKestrumEdition())
        params.add("svcCode", firstPageServiceCode()).add("orgCode", firstPageOrganisationCode());
    else
        params.add("svcCode", "0");
    // Shared by both branches. The organisation id is the caller's in every edition;
    // chosenOrganisationPair plays no part in the demo login.
    params.add("mobile", mobile).add("checkNum", checkNum).add("orgId", orgId);
    return networkManager().postDataWithPath("login/quick/mnc", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestLoginWithMoblie(
    const foundation::Text& mobile, const foundation::Text& password, Success success, Failure failure)
{
    // This overload differs from the longer one only in where the pair comes from. Both end in
    // loginWithWithMoblie, so the edition's service code rule holds for both.
    const auto pair = chosenOrganisationPair();
    return loginWithWithMoblie(mobile, password, pair.orgCode, pair.orgId, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestLoginWithMoblie(const foundation::Text& mobile,
    const foundation::Text& password, const foundation::Text& orgCode, const foundation::Value& orgId,
    Success success, Failure failure)
{
    return loginWithWithMoblie(mobile, password, orgCode, orgId, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::loginWithWithMoblie(const foundation::Text& mobile,
    const foundation::Text& password, const foundation::Text& orgCode, const foundation::Value& orgId,
    Success success, Failure failure)
{
    // The Kestrum edition signs in under its own service code and keeps it in the first page,
    // where later requests read it.
    foundation::Text svcCode = firstPageServiceCode();
    // This must run before the parameters are filled, or the request would carry the old code. The
    // first page is also written before the request is sent, so the new code stays there even if
    // the login then fails.
    if (isKestrumEdition()) {
        svcCode = kKestrumServiceCode;
        // Without a first page the request still carries the edition's code, but it is not stored
        // for later requests.
        if (const auto firstPage = LumoConfig::sharedConfig().firstPageConfig())
            firstPage->serviceCode = svcCode;
    }
    Params params;
    params.add("svcCode", svcCode)
        .add("mobile", mobile)
        .add("password", password)
        .add("orgId", orgId)
        .add("orgCode", orgCode);
    return networkManager().postDataWithPath("login/mnp", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestVerifyLoginMoblie(
    const foundation::Text& mobile, const foundation::Text& checkNum, Success success, Failure failure)
{
    // The pair is chosen by the same rule as for the password login, so both kinds of short login
    // address the same organisation as long as the configuration does not change between them.
    const auto pair = chosenOrganisationPair();
    return verifyLoginWithMoblie(mobile, checkNum, pair.orgCode, pair.orgId, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestVerifyLoginMoblie(
    const foundation::Text& mobile, const foundation::Text& checkNum, const foundation::Text& orgCode,
    const foundation::Value& orgId, Success success, Failure failure)
{
    return verifyLoginWithMoblie(mobile, checkNum, orgCode, orgId, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::verifyLoginWithMoblie(const foundation::Text& mobile,
    const foundation::Text& checkNum, const foundation::Text& orgCode, const foundation::Value& orgId,
    Success success, Failure failure)
{
    // Unlike the password login, the service code goes unchanged in every edition.
    Params params;
    // In the Kestrum edition this sends the edition's code only if the first page already holds
    // it, for example after a password login; this method neither sets nor replaces it.
    params.add("svcCode", firstPageServiceCode())
        .add("mobile", mobile)
        .add("checkNum", checkNum)
        .add("orgId", orgId)
        .add("orgCode", orgCode);
    return networkManager().postDataWithPath("login/mnc", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::testVerifyMoblie(const foundation::Text& mobile,
    const foundation::Text& checkNum, const foundation::Text& token, Success success, Failure failure)
{
    Params params;
    params.add("mobile", mobile).add("checkNum", checkNum).add("token", token);
    return networkManager().postDataWithPath("resPwd/checkCheckNum", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestResetPassWordWithToken(
    const foundation::Text& token, const foundation::Text& password, Success success, Failure failure)
{
    // The token alone tells the service whose password to set, so no user id is read or sent. The
    // key is newPassword here, whereas the change for a signed-in user sends the password under
    // password.
    Params params;
    params.add("token", token).add("newPassword", password);
    return networkManager().postDataWithPath("resPwd/resetPassword", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestGetCheckNumWithPhoneNumberWithParam(
    const foundation::Value& svcCode, const foundation::Text& phoneNumber, Success success, Failure failure)
{
    // This asks for a code under the caller's service code and reads no session value. The request
    // below, whose path belongs to the password reset, sends the organisation id instead, so the
    // two are not interchangeable.
    Params params;
    params.add("svcCode", svcCode).add("mobile", phoneNumber);
    return networkManager().getDataWithPath("register/askForCheckNum", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::getCheckNumerWithPhoneNumber(
    const foundation::Text& phoneNumber, Success success, Failure failure)
{
    Params params;
    params.add("mobile", phoneNumber).add("orgId", organisationId());
    return networkManager().postDataWithPath(
        "resPwd/checkMobileAndGetCheckNum", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::bindNumWithPhoneNumberWithParam(
    const foundation::Text& checkNum, const foundation::Text& phoneNumber, Success success, Failure failure)
{
    // Both arguments have the same type, so swapping them still compiles; the code comes first,
    // unlike in the login methods, where the phone number leads.
    Params params;
    params.add("checkNum", checkNum).add("mobile", phoneNumber);
    return networkManager().postDataWithPath(
        "personalCenter/bindMobile", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestJoinCompanyWithParam(
    const foundation::Value& svcCode, Success success, Failure failure)
{
    Params params;
    // One page of 10000 entries stands for the whole list, which holds as long as a service code
    // has no more organisations than that. No type, name or province filter is sent.
    params.add("svcCode", svcCode).add("page", 1).add("pageSize", kAllOrganisationsPageSize);
    return networkManager().getDataWithPath(
        "register/queryAvailableOrgs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestJoinCompanyWithSvcCode(
    const foundation::Value& svcCode, const foundation::Value& orgType, const foundation::Text& searchString,
    long long page, long long pageSize, Success success, Failure failure)
{
    // The empty braces make an absent province, so provinceLike stays out of the request; passing
    // "" instead would send the key with an empty text.
    return searchEnterpriseWithSvcCode(
        svcCode, orgType, searchString, page, pageSize, {}, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestJoinCompanyWithSvcCode(
    const foundation::Value& svcCode, const foundation::Value& orgType, const foundation::Text& searchString,
    long long page, long long pageSize, const foundation::Text& province, Success success, Failure failure)
{
    return searchEnterpriseWithSvcCode(
        svcCode, orgType, searchString, page, pageSize, province, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::searchEnterpriseWithSvcCode(
    const foundation::Value& svcCode, const foundation::Value& orgType, const foundation::Text& searchString,
    long long page, long long pageSize, const foundation::Text& province, Success success, Failure failure)
{
    // An absent search text or province is left out; an empty one is sent.
    Params params;
    // Uses the same address as requestJoinCompanyWithParam, but with the caller's paging and
    // filters, so a change of that address has to be made in both methods.
    params.add("svcCode", svcCode)
        .add("orgType", orgType)
        .add("page", page)
        .add("pageSize", pageSize)
        .add("nameLike", searchString)
        .add("provinceLike", province);
    return networkManager().getDataWithPath(
        "register/queryAvailableOrgs", params, std::move(success), std::move(failure));
}

LumoSharedRequestForLogin::Transfer LumoSharedRequestForLogin::requestRevisePassWordWithUserId(
    const foundation::Value& /*userId*/, const foundation::Text& password, Success success, Failure failure)
{
    // Only the signed-in user's password changes: the session's id is sent, never the one
    // passed in, and without a session nothing is sent.
    const auto userId = sessionUserId();
    // The id is read once into a local, so the value tested here is the very one sent below. The
    // return comes before any parameters are built, and the failure callback is used up by it.
    if (userId.isNothing())
        return failWithMissingArgument(std::move(failure));
    Params params;
    params.add("userId", userId).add("password", password);
    return networkManager().postDataWithPath(
        "personalCenter/updateMyInfo", params, std::move(success), std::move(failure));
}
