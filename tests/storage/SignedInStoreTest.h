#pragma once

// The fixture of the object-store tests: a fresh home with user 7 signed in, and every idle
// database connection closed after the test.
#include "storage/Database.h"
#include "storage/LumoCurrentUser.h"
#include "tests/support/AppTest.h"

#include <cstdint>
#include <optional>

class SignedInStoreTest : public testsupport::AppTest {
protected:
    static constexpr std::int64_t kUserId = 7;

    void SetUp() override
    {
        AppTest::SetUp();
        LumoCurrentUser::setProvider([] { return std::optional<std::int64_t>(kUserId); });
    }
    void TearDown() override
    {
        LumoCurrentUser::setProvider({});
        storage::Database::closeIdleConnections();
        AppTest::TearDown();
    }
};
