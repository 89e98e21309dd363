// The desktop's Secret Service through libsecret. Only used when the service is already running
// on the session bus: starting one, or waiting for a bus that is not there, could hold the hub
// (or a test) for the D-Bus timeout.
#include <libsecret/secret.h>
#include <sodium.h>

#include <cstdlib>
#include <mutex>

#include "engine/log/Log.h"
#include "services/credentials/CredentialStore.h"

namespace services {
namespace {

// Limits the wait for the bus's answer to the NameHasOwner call below.
constexpr int PROBE_TIMEOUT_MS = 1000;

const SecretSchema* Schema() {
    // Static because the calls receive a pointer to it. The attribute names must match those
    // passed in Lookup, Store and Clear; changing them or the schema name would leave items stored
    // earlier unfound.
    static const SecretSchema schema = {"org.gamehub.Credential",
                                        SECRET_SCHEMA_NONE,
                                        {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// Secrets may hold any bytes; the service stores text.
std::string Encode(std::string_view value) {
    // The length includes a terminating NUL, which the resize below removes: 5 bytes need 8
    // characters plus 1, so 9 becomes 8. An empty value goes from 1 to 0.
    std::string out(sodium_base64_ENCODED_LEN(value.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(value.data()), value.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

// Base64 text is longer than the bytes it stands for, so a buffer of the text's length is enough;
// `size` then gives the real length. Text that is not entirely valid base64 gives nullopt.
std::optional<std::string> Decode(const char* text) {
    const std::size_t length = std::char_traits<char>::length(text);
    std::string out(length, '\0');
    std::size_t size = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text, length, nullptr, &size, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    out.resize(size);
    return out;
}

// Calls libsecret synchronously, so each method blocks until the service has answered or failed.
class SecretServiceKeyring final : public SecretKeyring {
public:
    std::optional<std::string> Lookup(const std::string& folder, std::string_view key, bool& failed) override {
        // A string_view need not end in NUL, but the C call requires it. The attribute list is
        // variadic and ends with nullptr.
        const std::string k(key);
        GError* error = nullptr;
        gchar* text = secret_password_lookup_sync(Schema(), nullptr, &error, "folder", folder.c_str(), "key", k.c_str(),
                                                  nullptr);
        // A null text alone means no such item; only `error` tells that the service could not be
        // asked.
        if (error) {
            failed = true;
            g_error_free(error);
            return std::nullopt;
        }
        if (!text) return std::nullopt;
        auto value = Decode(text);
        // Wipes the text before releasing it, which g_free would not do.
        secret_password_free(text);
        // An item that cannot be decoded counts as a failure, not as absent; otherwise Get would
        // move an old file value over it.
        if (!value) failed = true;
        return value;
    }

    bool Store(const std::string& folder, std::string_view key, std::string_view value) override {
        const std::string k(key);
        std::string encoded = Encode(value);
        // The label is visible in keyring managers, so it carries the key's name and not the
        // value.
        const std::string label = "Game hub: " + k;
        GError* error = nullptr;
        const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), encoded.c_str(),
                                                       nullptr, &error, "folder", folder.c_str(), "key", k.c_str(), nullptr);
        // Base64 is trivially reversed, so the encoded copy is wiped like the secret itself.
        sodium_memzero(encoded.data(), encoded.size());
        if (error) g_error_free(error);
        return ok && !error;
    }

    bool Clear(const std::string& folder, std::string_view key) override {
        const std::string k(key);
        GError* error = nullptr;
        // The call's own result is ignored, because it is also false when nothing matched. Only an
        // error counts as failure, so clearing an absent key succeeds.
        secret_password_clear_sync(Schema(), nullptr, &error, "folder", folder.c_str(), "key", k.c_str(), nullptr);
        if (error) {
            g_error_free(error);
            return false;
        }
        return true;
    }
};

// Why no Secret Service can be used, or "" when one is running.
std::string WhyNoSecretService() {
    // The checks run from cheapest to slowest, and the first reason found is returned before the
    // later ones are tried.
    const char* choice = std::getenv("HUB_SECRET_STORE");
    if (choice && std::string_view(choice) == "file") return "HUB_SECRET_STORE=file";
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Unset and empty are treated alike, and no connection is attempted.
    if (!address || !*address) return "no session bus";
    GError* error = nullptr;
    // Opens a private connection instead of the process's shared one, so closing it below affects
    // no other user of the bus.
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address, static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                   G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!bus) {
        std::string why = std::string("the session bus cannot be reached: ") + (error ? error->message : "unknown");
        if (error) g_error_free(error);
        return why;
    }
    // Asks the bus itself whether the name has an owner, which does not start the service.
    // g_variant_new returns a floating reference that the call takes over.
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner",
                                                  g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
                                                  G_DBUS_CALL_FLAGS_NONE, PROBE_TIMEOUT_MS, nullptr, &error);
    // The "b" format writes a gboolean, which is wider than a C++ bool. FALSE remains if there is
    // no reply.
    gboolean running = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &running);
        g_variant_unref(reply);
    }
    std::string why;
    // A failed call and a negative answer give different reasons; if neither applies, `why` stays
    // empty, which means usable.
    if (error) {
        why = std::string("the session bus did not answer: ") + error->message;
        g_error_free(error);
    } else if (!running) {
        why = "no Secret Service is running";
    }
    // Reached with every answer, so the connection lasts only for this question.
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return why;
}

} // namespace

// The decision and its log line happen on the first call, and later calls return the same pointer.
// A service that starts afterwards is therefore not noticed until the process restarts, and a null
// result stays null.
std::shared_ptr<SecretKeyring> DesktopKeyring() {
    static std::once_flag once;
    static std::shared_ptr<SecretKeyring> keyring;
    std::call_once(once, [] {
        const std::string why = WhyNoSecretService();
        if (why.empty()) {
            keyring = std::make_shared<SecretServiceKeyring>();
            engine::Log::Info("credential store: secrets are kept in the desktop's Secret Service");
        } else {
            engine::Log::Info("credential store: " + why +
                              "; secrets are kept in the data folder, encrypted, with the key beside them and "
                              "both readable by this user only");
        }
    });
    return keyring;
}

} // namespace services
