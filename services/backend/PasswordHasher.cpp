#include "services/backend/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

namespace backend {

PasswordHashSettings PasswordHashSettings::Fast() {
    PasswordHashSettings fast;
    fast.opsLimit = crypto_pwhash_OPSLIMIT_MIN;
    fast.memLimitBytes = crypto_pwhash_MEMLIMIT_MIN;
    return fast;
}

PasswordHasher::PasswordHasher(PasswordHashSettings settings_) : settings(settings_) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    char text[sizeof random * 2 + 1];
    sodium_bin2hex(text, sizeof text, random, sizeof random);
    dummyHash = Hash(text);
}

std::string PasswordHasher::Hash(std::string_view password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), settings.opsLimit, settings.memLimitBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return out;
}

bool PasswordHasher::Verify(const std::string& hash, std::string_view password) const {
    if (hash.empty()) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyDummy(std::string_view password) const { (void)Verify(dummyHash, password); }

} // namespace backend
