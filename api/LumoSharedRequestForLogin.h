#pragma once

// The requests of signing in and of the account around it: password and code logins, the demo
// login, registration checks, verification codes, password reset and change, binding a phone
// number, and the search for organisations to join.
//
// Beyond the conventions of every request class:
// - The short logins choose the organisation pair themselves: with a first-page organisation,
//   orgCode "" and orgId that id as text; without one, orgCode the application code and orgId "".
// - In the Kestrum edition the password login first sets the first-page service code to
//   "lumokx"; the code stays there for every later reader.
// - A password change acts on the signed-in user only: it sends the session's user id, and sends
//   nothing (failure at once) when nobody is signed in.
#include "api/LumoSharedRequest.h"

#include "platform/foundation/values/Text.h"

class LumoSharedRequestForLogin : public LumoSharedRequest {
public:
    // The service code the Kestrum edition signs in with.
    static constexpr const char* kKestrumServiceCode = "lumokx";
    // The organisation search that asks for everything in one page.
    static constexpr long long kAllOrganisationsPageSize = 10000;

    static Transfer requestIsRegistPhoneNumberWithParam(const foundation::Value& svcCode,
        const foundation::Text& userName, const foundation::Value& orgId, Success success, Failure failure);
    // The first argument is not used: the service code sent is "0".
    static Transfer requestSaveUserVipAndTrialWithParam(const foundation::Value& param, const foundation::Text& mobile,
        const foundation::Text& checkNum, const foundation::Text& password, const foundation::Value& orgId,
        Success success, Failure failure);
    // The demo login.
    static Transfer requestQuickTasteWithOrgId(const foundation::Value& orgId, const foundation::Text& mobile,
        const foundation::Text& checkNum, Success success, Failure failure);

    // Password login with the organisation pair chosen from the first page.
    static Transfer requestLoginWithMoblie(
        const foundation::Text& mobile, const foundation::Text& password, Success success, Failure failure);
    static Transfer requestLoginWithMoblie(const foundation::Text& mobile, const foundation::Text& password,
        const foundation::Text& orgCode, const foundation::Value& orgId, Success success, Failure failure);
    static Transfer loginWithWithMoblie(const foundation::Text& mobile, const foundation::Text& password,
        const foundation::Text& orgCode, const foundation::Value& orgId, Success success, Failure failure);

    // Verification-code login with the organisation pair chosen from the first page.
    static Transfer requestVerifyLoginMoblie(
        const foundation::Text& mobile, const foundation::Text& checkNum, Success success, Failure failure);
    static Transfer requestVerifyLoginMoblie(const foundation::Text& mobile, const foundation::Text& checkNum,
        const foundation::Text& orgCode, const foundation::Value& orgId, Success success, Failure failure);
    static Transfer verifyLoginWithMoblie(const foundation::Text& mobile, const foundation::Text& checkNum,
        const foundation::Text& orgCode, const foundation::Value& orgId, Success success, Failure failure);

    static Transfer testVerifyMoblie(const foundation::Text& mobile, const foundation::Text& checkNum,
        const foundation::Text& token, Success success, Failure failure);
    static Transfer requestResetPassWordWithToken(
        const foundation::Text& token, const foundation::Text& password, Success success, Failure failure);
    static Transfer requestGetCheckNumWithPhoneNumberWithParam(
        const foundation::Value& svcCode, const foundation::Text& phoneNumber, Success success, Failure failure);
    static Transfer getCheckNumerWithPhoneNumber(const foundation::Text& phoneNumber, Success success, Failure failure);
    // The first argument is the verification code.
    static Transfer bindNumWithPhoneNumberWithParam(
        const foundation::Text& checkNum, const foundation::Text& phoneNumber, Success success, Failure failure);

    // Every organisation of the service code in one page.
    static Transfer requestJoinCompanyWithParam(const foundation::Value& svcCode, Success success, Failure failure);
    static Transfer requestJoinCompanyWithSvcCode(const foundation::Value& svcCode, const foundation::Value& orgType,
        const foundation::Text& searchString, long long page, long long pageSize, Success success, Failure failure);
    static Transfer requestJoinCompanyWithSvcCode(const foundation::Value& svcCode, const foundation::Value& orgType,
        const foundation::Text& searchString, long long page, long long pageSize, const foundation::Text& province,
        Success success, Failure failure);
    // nameLike and provinceLike are sent only when given (an empty text is given).
    static Transfer searchEnterpriseWithSvcCode(const foundation::Value& svcCode, const foundation::Value& orgType,
        const foundation::Text& searchString, long long page, long long pageSize, const foundation::Text& province,
        Success success, Failure failure);

    // Changes the signed-in user's password; the user id argument is not sent (see above).
    static Transfer requestRevisePassWordWithUserId(
        const foundation::Value& userId, const foundation::Text& password, Success success, Failure failure);
};
