#pragma once
// Argon2id password hashes (libsodium). The cost is fixed by the settings; the defaults (2 passes
// over 24 MiB) take 20-30 ms on the reference machine. Hashes carry their own parameters, so
// changing the settings later still verifies old hashes.
#include <cstddef>
#include <string>
#include <string_view>

namespace backend {

struct PasswordHashSettings {
    unsigned long long opsLimit = 2;
    std::size_t memLimitBytes = 24u * 1024u * 1024u;

    // The cheapest settings libsodium accepts, for tests that create many accounts.
    static PasswordHashSettings Fast();
};

class PasswordHasher {
public:
    explicit PasswordHasher(PasswordHashSettings settings = {});
    // Empty on failure (out of memory).
    std::string Hash(std::string_view password) const;
    bool Verify(const std::string& hash, std::string_view password) const;
    // Costs the same as Verify of a wrong password; used for unknown user names so that the
    // reply time does not tell whether a name exists.
    void VerifyDummy(std::string_view password) const;

private:
    PasswordHashSettings settings;
    std::string dummyHash;
};

} // namespace backend
