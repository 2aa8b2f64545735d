/*
 * Keeps the signed-in user's record and moves it between the login answer, memory and the settings
 * store. The shared session is made once and seeded from the archive; later logins change its
 * fields in place, and save writes a copy back. Encoding and decoding walk the same list of field
 * names through reflection, with the two tokens taking a separate path through the vault. As the
 * file is loaded it also registers the session's user id as the key for the object store.
 */
#include "app/session/LoginResultInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"
#include "app/session/LumoSessionVault.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/values/JsonReader.h"
#include "storage/LumoCurrentUser.h"
#include "storage/LumoUserDefaults.h"

#include <array>
#include <string_view>

namespace {

// The archive's order of the fields.
constexpr std::array<std::string_view, 13> kArchiveOrder{"userId", "serviceCode", "username", "mobile", "authToken",
    "nickname", "avatar", "email", "orgId", "departmentId", "companyName", "accessToken", "accessTokenTtl"};

bool isToken(std::string_view name) { return name == "authToken" || name == "accessToken"; }

// The object store keys per-user tables by the session's user id.
[[maybe_unused]] const bool currentUserInstalled = [] {
    // Only the callback is registered during static initialisation; the session is not made until
    // the first lookup. Each lookup reads the current userId, so a change of user is seen without
    // registering again.
    LumoCurrentUser::setProvider([]() -> std::optional<std::int64_t> {
        const auto session = LoginResultInfo::sharedLoginResult();
        if (session->userId.isNothing())
            return std::nullopt;
        return session->userId.integerValue();
    });
    return true;
}();

} // namespace

std::shared_ptr<LoginResultInfo> LoginResultInfo::sharedLoginResult()
{
    static foundation::Once once;
    static std::shared_ptr<LoginResultInfo> session;
    once([] {
        session = std::make_shared<LoginResultInfo>();
        // The fields are copied into the shared object, and without an archived record it stays
        // empty, which counts as signed out.
        if (auto archived = archivedLoginResult())
            session->copyInfoWithLoginResultInfo(archived.get());
    });
    return session;
}

std::shared_ptr<LoginResultInfo> LoginResultInfo::archivedLoginResult()
{
    return LumoUserDefaults::unArchiveObjectForKey<LoginResultInfo>(LumoUserDefaults::kLoginResultInfo);
}

void LoginResultInfo::parseInfoWithDictionary(const foundation::Json& result)
{
    const foundation::JsonReader answer(result);
    // Wrapping the integer gives userId a value even when the key is absent, so the provider above
    // then answers 0, not "no user".
    userId = foundation::Number(answer["userId"].integerValue());
    serviceCode = answer["svcCode"].text();
    username = answer["username"].text();
    mobile = answer["mobile"].text();
    authToken = answer["authToken"].text();
    nickname = answer["nickname"].text();
    avatar = answer["avatar"].text();
    email = answer["email"].text();
    orgId = answer["orgId"].number();
    departmentId = answer["deptId"].number();
    accessToken = answer["accessToken"].text();
    accessTokenTtl = answer["accessTokenTtl"].number();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

// Assigns in place, so pointers already handed out by sharedLoginResult see the new values. A
// field added to the class is copied without a change here, but it is archived only if it is also
// in kArchiveOrder and in the described members.
void LoginResultInfo::copyInfoWithLoginResultInfo(const LoginResultInfo* other)
{
    *this = other ? *other : LoginResultInfo();
}

bool LoginResultInfo::save() const
{
    // A token is archived sealed or not at all: without a key to seal it (a full disk at the
    // first sign-in) the record would be stored signed out, so the stored one is kept instead.
    for (const auto name : {std::string_view("authToken"), std::string_view("accessToken")}) {
        // This seal is a trial and its result is dropped; encodeWithCoder seals again when the
        // archive is written. An absent token needs no seal and passes.
        const auto& token = name == "authToken" ? authToken : accessToken;
        if (!token.isNothing() && !LumoSessionVault::seal(token.str(), name))
            return false;
    }
    // The archive holds the record itself; a copy keeps later changes out of it.
    return LumoUserDefaults::setArchivedObject(
        foundation::Value(std::make_shared<LoginResultInfo>(*this)), LumoUserDefaults::kLoginResultInfo);
}

void LoginResultInfo::encodeWithCoder(foundation::KeyedArchiver& coder) const
{
    const auto& cls = objectClass();
    for (const auto name : kArchiveOrder) {
        const auto* property = cls.findProperty(name);
        if (!property)
            continue;
        if (!isToken(name)) {
            coder.encode(name, property->get(*this));
            continue;
        }
        const auto& token = name == "authToken" ? authToken : accessToken;
        if (token.isNothing())
            continue;
        // The field name goes into the seal and must be the same one given to open when decoding.
        // A token that cannot be sealed gets no entry; it is never written as plain text.
        if (auto sealed = LumoSessionVault::seal(token.str(), name))
            coder.encode(name, foundation::Value(std::move(*sealed)));
    }
}

bool LoginResultInfo::initWithCoder(const foundation::KeyedUnarchiver& coder)
{
    const auto& cls = objectClass();
    for (const auto name : kArchiveOrder) {
        const auto& value = coder.decode(name);
        // Absent entries are skipped, so a field that was not archived keeps the value the new
        // object started with.
        if (value.isNothing())
            continue;
        if (isToken(name)) {
            auto& token = name == "authToken" ? authToken : accessToken;
            const auto* sealed = value.data();
            // A stored token that is not binary data, such as a plain text, is not accepted as a
            // token: it ends up absent, just like one the vault cannot open.
            auto plain = sealed ? LumoSessionVault::open(*sealed, name) : std::nullopt;
            token = plain ? foundation::Text(std::move(*plain)) : foundation::Text();
            continue;
        }
        const auto* property = cls.findProperty(name);
        // Unlike a token that does not open, which costs just that token, a value the property
        // refuses fails the whole record.
        if (!property || !property->set(*this, value))
            return false;
    }
    return true;
}
