#pragma once
// Test fixture of the account area: a runtime with the account components, preferences and
// protected storage in a fresh folder, and the embedded backend on a fresh file, installed as
// the client the components use. Restart() starts a new "process" on the same folder.
#include "account/AccountComponents.h"
#include "account/CloudClient.h"
#include "common/Data.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "services/backend/InProcessTransport.h"
#include "services/credentials/CredentialStore.h"
#include "services/links/LinkOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace accounttest {

inline constexpr float FRAME = 1.0f / 60.0f;

class AccountFixture : public ::testing::Test {
protected:
    AccountFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hub-account-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        backend::ServiceOptions options;
        options.passwordHash = backend::PasswordHashSettings::Fast();
        transport = backend::InProcessTransport::Open((folder / "backend.db").string(), options);
        Start();
    }
    ~AccountFixture() override {
        Stop();
        transport.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // A new process on the same data: fresh runtime, preference and credential objects, and a
    // fresh client (no session), on the same backend.
    void Restart() {
        Stop();
        Start();
    }

    // Lets outstanding requests finish and their replies run, for `frames` frames.
    void Settle(int frames = 100) {
        for (int i = 0; i < frames; ++i) {
            transport->Hooks().WaitIdle();
            runtime->world.Step(FRAME);
        }
    }
    // Advances time in frames, letting replies through on the way.
    void Advance(float seconds) {
        for (float t = 0; t < seconds; t += FRAME) {
            transport->Hooks().WaitIdle();
            runtime->world.Step(FRAME);
        }
    }

    // Loads a scene of the catalogue between frames.
    void Load(std::string_view scene) { ASSERT_TRUE(runtime->scenes.LoadSceneNow(scene)) << scene; }

    // Any object by "/Root/Child" path, inactive ones too.
    engine::GameObject* Object(std::string_view path) const {
        std::string_view rest = path.substr(path.starts_with('/') ? 1 : 0);
        const std::string_view first = rest.substr(0, rest.find('/'));
        for (engine::Transform* root : runtime->world.roots()) {
            if (root->gameObject().name != first) continue;
            engine::Transform* t = root;
            std::string_view tail = first.size() < rest.size() ? rest.substr(first.size() + 1) : std::string_view();
            while (t && !tail.empty()) {
                const std::string_view part = tail.substr(0, tail.find('/'));
                engine::Transform* next = nullptr;
                for (std::size_t i = 0; i < t->childCount(); ++i)
                    if (t->GetChild(i).gameObject().name == part) next = &t->GetChild(i);
                t = next;
                tail = part.size() < tail.size() ? tail.substr(part.size() + 1) : std::string_view();
            }
            if (t) return &t->gameObject();
        }
        return nullptr;
    }
    template <class T>
    T& Get(std::string_view path) const {
        engine::GameObject* o = Object(path);
        if (!o) throw std::runtime_error("no object " + std::string(path));
        T* c = o->GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(path));
        return *c;
    }
    std::string TextAt(std::string_view path) const { return Get<engine::Text>(path).text; }
    bool Active(std::string_view path) const { return Object(path) && Object(path)->activeInHierarchy(); }
    void Type(std::string_view path, std::string text) { Get<engine::InputField>(path).SetText(std::move(text)); }
    void Press(std::string_view path) { Get<engine::Button>(path).Press(); }

    Data& PlayerData() { return *runtime->resources.Get<Data>("Data"); }
    backend::InProcessHooks& Hooks() { return transport->Hooks(); }
    backend::GameService& Service() { return transport->Service(); }
    engine::Prefs& Prefs() { return *prefs; }
    services::CredentialStore& Secrets() { return *secrets; }
    const std::filesystem::path& Folder() const { return folder; }

    // Bodies of the recorded requests of one name, oldest first.
    std::vector<nlohmann::json> Sent(std::string_view request) const {
        std::vector<nlohmann::json> out;
        for (const auto& r : transport->Hooks().Requests())
            if (r.request == request) out.push_back(r.body);
        return out;
    }
    // The values of the statistic updates sent for one statistic, oldest first.
    std::vector<int> StatisticsSent(std::string_view statistic) const {
        std::vector<int> out;
        for (const auto& body : Sent("UpdatePlayerStatistics"))
            for (const auto& s : body["Statistics"])
                if (s["StatisticName"] == statistic) out.push_back(s["Value"].get<int>());
        return out;
    }

    // Registers an account through the client, signed in afterwards on the component client.
    void RegisterAccount(const std::string& name, const std::string& password) {
        backend::RegisterPlayFabUserRequest request;
        request.Username = name;
        request.DisplayName = name;
        request.Email = name + "@example.org";
        request.Password = password;
        bool done = false;
        CloudClient::Current()->RegisterPlayFabUser(
            request, [&](const backend::RegisterPlayFabUserResult&) { done = true; },
            [&](const backend::PlayFabError& e) { ADD_FAILURE() << e.GenerateErrorReport(); done = true; });
        for (int i = 0; i < 100 && !done; ++i) Settle(1);
        ASSERT_TRUE(done);
    }
    // Marks the start panel as passed, as the play button does.
    void PassStartPanel() { prefs->SetInt("StartPanel", 1); }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<services::LinkRecorder> links;

private:
    void Start() {
        prefs = std::make_unique<engine::Prefs>(folder / "prefs.db");
        prefsOverride = std::make_unique<engine::PrefsOverride>(*prefs);
        secrets = std::make_unique<services::CredentialStore>(folder / "secrets");
        secretsOverride = std::make_unique<services::CredentialStoreOverride>(*secrets);
        log = std::make_unique<engine::LogCapture>(std::getenv("HUB_TEST_LOG") != nullptr);
        links = std::make_unique<services::LinkRecorder>();
        runtime = std::make_unique<engine::Runtime>();
        RegisterAccountComponents(runtime->types);
        engine::World* world = &runtime->world;
        CloudClient::Install(transport, [world](std::function<void()> work) { world->Post(std::move(work)); });
    }
    void Stop() {
        if (transport) transport->Hooks().WaitIdle();
        CloudClient::Uninstall();
        runtime.reset();
        links.reset();
        log.reset();
        secretsOverride.reset();
        secrets.reset();
        prefsOverride.reset();
        prefs.reset();
    }

    std::filesystem::path folder;
    std::shared_ptr<backend::InProcessTransport> transport;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::PrefsOverride> prefsOverride;
    std::unique_ptr<services::CredentialStore> secrets;
    std::unique_ptr<services::CredentialStoreOverride> secretsOverride;
};

} // namespace accounttest
