#pragma once

// The session: who is signed in, with which tokens, in which organisation. One instance for the
// run (sharedLoginResult), filled from the login answer, archived in the settings store under
// sYtgiEDUpJXfMVrk and restored from there at the next launch. An empty access token means
// signed out; logout clears both tokens and archives the record again, keeping the user id so
// the next login can tell whether the user changed.
//
// The archive holds the thirteen fields under their names, except that the two tokens are
// sealed by LumoSessionVault: they are never stored in the clear, and a token that cannot be
// opened (another install's key) restores as absent. The archive is read through the keyed
// archive format only; anything else restores an empty record.
#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>

class LoginResultInfo : public foundation::Object, public foundation::Coding {
    LUMO_OBJECT(LoginResultInfo)
public:
    // The per-user key of requests and local tables.
    foundation::Number userId;
    foundation::Text serviceCode;
    foundation::Text username;
    foundation::Text mobile;
    // The "signed in" test of push routing; sent by one circles request.
    foundation::Text authToken;
    // Sent with every request; the "signed in" test at launch.
    foundation::Text accessToken;
    foundation::Number accessTokenTtl;
    foundation::Text nickname;
    foundation::Text avatar;
    foundation::Text email;
    foundation::Number orgId;
    foundation::Number departmentId;
    // No server key fills it; only copied and archived.
    foundation::Text companyName;

    // The session of the run: made on first use (thread-safe), with the archived record's
    // fields when there is one. Later changes of the archive are not read again.
    static std::shared_ptr<LoginResultInfo> sharedLoginResult();
    // The record archived in the settings store; null when there is none or it does not decode.
    static std::shared_ptr<LoginResultInfo> archivedLoginResult();

    // Fills the record from the result object of a login or registration answer: userId as an
    // integer (0 when absent or null), the other fields as they come, a missing key emptying its
    // field; companyName is kept; nulls become "" and 0.
    void parseInfoWithDictionary(const foundation::Json& result);
    // Copies all thirteen fields; from nothing every field is emptied.
    void copyInfoWithLoginResultInfo(const LoginResultInfo* other);
    void resetInfo() { copyInfoWithLoginResultInfo(nullptr); }
    // Archives the record under sYtgiEDUpJXfMVrk; false when it was not stored (the stored one
    // stays as it was).
    bool save() const;

    bool hasAccessToken() const { return !accessToken.empty(); }

    void encodeWithCoder(foundation::KeyedArchiver& coder) const override;
    bool initWithCoder(const foundation::KeyedUnarchiver& coder) override;
};
BOOST_DESCRIBE_STRUCT(LoginResultInfo, (foundation::Object),
    (userId, serviceCode, username, mobile, authToken, accessToken, accessTokenTtl, nickname, avatar, email, orgId,
        departmentId, companyName))
