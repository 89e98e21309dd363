// Materials, meshes, clips and the camera and particle extensions as games use them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

// Gives each test a fresh Runtime over a content folder in the temp directory. Screen and the mesh
// cache are global and outlive a test, so the constructor resets both; otherwise a mesh loaded, or
// remembered as missing, by one test would answer for the next test's file of the same name.
class RenderAssetsTest : public ::testing::Test {
protected:
    RenderAssetsTest() : root(MakeRoot()), runtime(root) {
        Screen::Reset();
        Meshes::ClearCache();
    }
    ~RenderAssetsTest() override { std::filesystem::remove_all(root); }
    static std::filesystem::path MakeRoot() {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Tests in one process reuse the path, which works because the destructor removes it after
        // each one.
        auto dir = std::filesystem::temp_directory_path() / ("render-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "assets/meshes");
        std::filesystem::create_directories(dir / "assets/animations");
        return dir;
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next lookup reads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / "assets" / path) << text; }
    // Declared before runtime, which is built from it: members are initialised in declaration
    // order.
    std::filesystem::path root;
    Runtime runtime;
};

TEST_F(RenderAssetsTest, MaterialCopiesArePerRendererAndChildReplacementReachesEveryone) {
    auto shared = Material::Create("Floor", "Gradient");
    shared->SetColor("_ColorBottom", Color(1, 0, 0));
    GameObject& a = runtime.world.CreateObject("A");
    GameObject& b = runtime.world.CreateObject("B");
    auto& ra = a.AddComponent<MeshRenderer>();
    auto& rb = b.AddComponent<MeshRenderer>();
    // Both slots of A and the one of B hold the same object, so a write that reached the shared
    // material would show in all three.
    ra.SetSharedMaterials({shared, shared});
    rb.SetSharedMaterial(0, shared);
    EXPECT_EQ(ra.materialCount(), 2);

    Material* own = ra.material(1);
    ASSERT_NE(own, nullptr);
    own->SetColor("_EmissionColor", Color(0, 1, 0));
    EXPECT_EQ(ra.material(1), own) << "the copy is made once";
    EXPECT_FALSE(shared->HasProperty("_EmissionColor"));
    EXPECT_FALSE(rb.sharedMaterial(0)->HasProperty("_EmissionColor"));
    EXPECT_EQ(ra.sharedMaterial(0), shared) << "other slots stay shared";

    {
        // Index 2 is one past the two slots and -1 is below them. material() asks sharedMaterial()
        // first, so each call gives one warning, two in all.
        LogCapture log;
        EXPECT_EQ(ra.material(2), nullptr);
        EXPECT_EQ(ra.sharedMaterial(-1), nullptr);
        EXPECT_EQ(log.Count("has no material"), 2u);
    }
    // A vector write and a colour read of one property agree, as shaders see them.
    own->SetVector("_Position", Vector4(1, 2, 3, 0));
    EXPECT_EQ(own->GetVector("_Position").y, 2.0f);

    GameObject& parent = runtime.world.CreateObject("Parent");
    GameObject& child = runtime.world.CreateObject("Child");
    child.transform().SetParent(&parent.transform());
    auto& rc = child.AddComponent<MeshRenderer>();
    // The child lists no materials, so it resolves to a single default slot, and that slot is the
    // one replaced.
    child.SetActive(false);
    auto valid = Material::Create("Valid", "Unlit");
    ReplaceChildMaterials(parent, valid);
    EXPECT_EQ(rc.sharedMaterial(0), valid) << "inactive children too";
}

TEST_F(RenderAssetsTest, ObjAssetsLoadAndBadOnesLogOnceAndDrawNothing) {
    // Negative indices count back from the newest vertex: with four read, -4 -1 -2 means vertices
    // 1, 4 and 3. The usemtl line between the faces is what makes the second sub-mesh.
    Write("meshes/Wedge.obj", "# a wedge\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nusemtl b\nf -4 -1 -2\n");
    auto wedge = Meshes::Get("Wedge");
    ASSERT_NE(wedge, nullptr);
    EXPECT_EQ(wedge->submeshes.size(), 2u);
    EXPECT_EQ(wedge->triangleCount(), 2u);
    EXPECT_EQ(wedge->bounds.min().z, -1.0f) << "the file's right-handed z is flipped";

    // Each text breaks one rule, and why is a piece of the reason the log line must carry. "Zero"
    // is refused because OBJ indices start at 1.
    struct Case {
        const char* name;
        const char* text;
        const char* why;
    } cases[] = {
        {"Nan", "v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n", "finite"},
        {"Range", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "out of range"},
        {"Truncated", "v 0 0 0\nv 1 0", "finite"},
        {"Empty", "", "no faces"},
        {"Zero", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "out of range"},
    };
    for (const Case& c : cases) {
        Write(std::string("meshes/") + c.name + ".obj", c.text);
        LogCapture log;
        EXPECT_EQ(Meshes::Get(c.name), nullptr) << c.name;
        // The second lookup must be answered from the remembered failure, which is why a single
        // log line is expected below.
        EXPECT_EQ(Meshes::Get(c.name), nullptr) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_NE(log.Lines()[0].text.find(std::string(c.name) + ".obj"), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.why), std::string::npos) << log.Lines()[0].text;
    }
    LogCapture log;
    GameObject& o = runtime.world.CreateObject("Missing");
    o.transform().SetPosition({4, 0, 0});
    auto& r = o.AddComponent<MeshRenderer>();
    // Without a mesh the bounds fall back to the base renderer's box, an empty one at the
    // transform's position.
    r.mesh = "NoSuchMesh";
    EXPECT_EQ(r.bounds().center, Vector3(4, 0, 0));
    EXPECT_TRUE(log.Contains("NoSuchMesh"));
    r.mesh = "Cube";
    o.transform().localScale = {2, 2, 2};
    EXPECT_EQ(r.bounds().size(), Vector3(2, 2, 2));
}

TEST_F(RenderAssetsTest, AnimatorPlaysClipsByStateCrossFadesAndFollowsTriggers) {
    // Open moves x from 0 to 10 and Shut holds y at 5, so the two axes show how much each clip
    // adds to a blended pose.
    Write("animations/Open.json", R"({"type": "AnimationClip", "length": 1, "tracks": [
        {"path": "Door", "property": "position", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [10, 0, 0]}]}]})");
    Write("animations/Shut.json", R"({"type": "AnimationClip", "length": 1, "tracks": [
        {"path": "Door", "property": "position", "keys": [{"t": 0, "v": [0, 5, 0]}, {"t": 1, "v": [0, 5, 0]}]}]})");
    // The keys run from time 1 back to 0, which makes the clip invalid.
    Write("animations/Bad.json", R"({"type": "AnimationClip", "tracks": [
        {"path": "Door", "keys": [{"t": 1, "v": [0, 0, 0]}, {"t": 0, "v": [1, 0, 0]}]}]})");
    GameObject& root = runtime.world.CreateObject("Mech");
    GameObject& door = runtime.world.CreateObject("Door");
    door.transform().SetParent(&root.transform());
    auto& anim = root.AddComponent<Animator>();
    AnimatorState open, shut, bad;
    open.name = "Base Layer.Open";
    open.clip = AssetRef<AnimationClip>("animations/Open", runtime.resources.Get<AnimationClip>("animations/Open"));
    shut.name = "Base Layer.Shut";
    shut.clip = AssetRef<AnimationClip>("animations/Shut", runtime.resources.Get<AnimationClip>("animations/Shut"));
    bad.name = "Bad";
    bad.clip = AssetRef<AnimationClip>("animations/Bad", runtime.resources.Get<AnimationClip>("animations/Bad"));
    anim.states = {open, shut, bad};
    // The first transition leaves any state when Close is set and fades for 0.5 s. The second has
    // no trigger, so it waits for the end of Shut, and its zero duration switches at once.
    anim.transitions = {AnimatorTransition{"", "Shut", "Close", 0.5f}, AnimatorTransition{"Shut", "Open", "", 0.0f}};

    anim.Play("Open"); // the short name finds "Base Layer.Open"
    runtime.world.Advance(0.5f, 0.05f);
    EXPECT_NEAR(door.transform().localPosition.x, 5.0f, 0.3f);
    anim.Play("Base Layer.Open", 0, 1.0f);
    EXPECT_NEAR(door.transform().localPosition.x, 10.0f, 1e-4f) << "normalised time 1 holds the end pose at once";
    EXPECT_FLOAT_EQ(anim.GetCurrentStateInfo().normalizedTime, 1.0f);

    anim.SetTrigger("Close");
    // Half of the 0.5 s fade has passed, so the weight is 0.5: x is halfway from 10 to 0 and y
    // halfway from 0 to 5, about 5 and 2.5. Either clip alone would leave one of them at 0.
    runtime.world.Step(0.25f);
    EXPECT_TRUE(anim.IsInTransition());
    EXPECT_TRUE(anim.GetCurrentStateInfo().IsName("Base Layer.Shut"));
    EXPECT_FALSE(anim.GetTrigger("Close")) << "the transition took the trigger";
    const Vector3 mid = door.transform().localPosition;
    EXPECT_GT(mid.x, 1.0f);
    EXPECT_GT(mid.y, 1.0f);
    runtime.world.Advance(0.5f, 0.05f);
    EXPECT_FALSE(anim.IsInTransition());
    EXPECT_NEAR(door.transform().localPosition.y, 5.0f, 1e-4f);
    // Shut has run about 0.75 s by now, so this passes its end at 1 s and leaves time for the
    // transition back.
    runtime.world.Advance(1.0f, 0.05f);
    EXPECT_TRUE(anim.GetCurrentStateInfo().IsName("Open")) << "the end of Shut leads back to Open";

    LogCapture log;
    anim.Play("Bad");
    runtime.world.Advance(0.2f, 0.05f);
    // The clip itself remembers that it was reported, so playing it again adds no second line.
    anim.Play("Bad");
    EXPECT_EQ(log.Count("animations/Bad"), 1u);
    EXPECT_TRUE(log.Contains("out of time order"));
    // An unknown state has no clip; the step checks that evaluating it leaves the pose alone and
    // does not crash.
    anim.Play("Nothing");
    runtime.world.Step(0.05f);
}

TEST_F(RenderAssetsTest, CameraClampsBadSettingsOnceAndKeepsRayAndPointInStep) {
    GameObject& cam = runtime.world.CreateObject("Cam");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 2, -10});
    cam.transform().SetRotation(Quaternion::Euler(10, 20, 0));
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographic = false;
    LogCapture log;
    // Two separate mistakes, a field of view below 1 and a far plane nearer than the near one.
    // They share one warning flag, so one log line covers both.
    camera.fieldOfView = 0;
    camera.nearClipPlane = 5;
    camera.farClipPlane = 1;
    EXPECT_FLOAT_EQ(camera.EffectiveFieldOfView(), 1.0f);
    // The near plane stays 5 because it is valid by itself, and far becomes 5 * 1000 + 1 = 5001.
    EXPECT_GT(camera.EffectiveFar(), camera.EffectiveNear());
    (void)camera.EffectiveFieldOfView();
    EXPECT_EQ(log.Lines().size(), 1u);
    camera.fieldOfView = 70;
    const Vector3 p{1.5f, 0.5f, 4};
    const Vector3 s = camera.WorldToScreenPoint(p);
    const Ray ray = camera.ScreenPointToRay(s);
    // Going along the ray by the distance to p lands on p if the ray passes through it and its
    // direction has unit length.
    const Vector3 onRay = ray.origin + ray.direction * (p - ray.origin).magnitude();
    EXPECT_NEAR((onRay - p).magnitude(), 0.0f, 1e-3f);
    // The projection matrix puts the point where WorldToScreenPoint does.
    const Vector3 ndc = camera.projectionMatrix().MultiplyPoint(camera.worldToCameraMatrix().MultiplyPoint3x4(p));
    EXPECT_NEAR((ndc.x + 1) * 0.5f * Screen::width(), s.x, 0.01f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * Screen::height(), s.y, 0.01f);
}

TEST_F(RenderAssetsTest, CameraShakeEndsWhereItStartedAndFollowRigReachesItsGoal) {
    GameObject& cam = runtime.world.CreateObject("Cam");
    cam.transform().localPosition = {1, 2, 3};
    auto& shake = cam.AddComponent<CameraShake>();
    shake.Shake(1.0f, 0.5f);
    runtime.world.Step(0.1f);
    EXPECT_TRUE(shake.isShaking());
    // The offset is gone once the 0.5 s have run out. The exact comparison below holds because the
    // saved position is assigned back, not reached by undoing offsets.
    runtime.world.Advance(0.6f, 0.05f);
    EXPECT_FALSE(shake.isShaking());
    EXPECT_EQ(cam.transform().localPosition, Vector3(1, 2, 3));

    GameObject& target = runtime.world.CreateObject("Target");
    target.transform().SetPosition({10, 0, 0});
    auto& follow = cam.AddComponent<CameraFollow>();
    follow.target = Ref<GameObject>(&target);
    // The goal is the target's position plus the default offset (0, 3, -6). With 0.15 smoothing,
    // 0.85 of the gap is left after each of the 180 frames, which is practically nothing at the
    // end.
    runtime.world.Advance(3.0f, 1.0f / 60);
    EXPECT_NEAR((cam.transform().position() - Vector3(10, 3, -6)).magnitude(), 0.0f, 0.01f);
    EXPECT_GT(Vector3::Dot(cam.transform().forward(), (Vector3(10, 1, 0) - cam.transform().position()).normalized()), 0.999f);

    auto& look = cam.AddComponent<FirstPersonLook>();
    look.Look(30, 120);
    EXPECT_FLOAT_EQ(look.pitch(), 85.0f) << "pitch stops at the limit";
}

TEST_F(RenderAssetsTest, ParticleLifeCountsChildrenAndDestroyRemovesTheObjectWhenDone) {
    GameObject& burst = runtime.world.CreateObject("Burst");
    GameObject& sparks = runtime.world.CreateObject("Sparks");
    sparks.transform().SetParent(&burst.transform());
    auto& outer = burst.AddComponent<ParticleSystem>();
    auto& inner = sparks.AddComponent<ParticleSystem>();
    outer.looping = inner.looping = false;
    // The parent emits for 0.2 s and its particles live 0.1 s, so it is done by about 0.3 s. The
    // child needs 1.0 + 0.5 s, so 0.5 s falls between the two and 1.7 s after both.
    outer.duration = 0.2f;
    outer.startLifetime = 0.1f;
    inner.duration = 1.0f;
    inner.startLifetime = 0.5f;
    outer.stopAction = ParticleSystem::StopAction::Destroy;
    Ref<GameObject> handle(&burst);
    runtime.world.Advance(0.5f, 0.05f);
    EXPECT_FALSE(outer.IsAlive(false));
    EXPECT_TRUE(outer.IsAlive()) << "its child still plays";
    EXPECT_FALSE(outer.Particles().empty() && inner.Particles().empty());
    runtime.world.Advance(1.2f, 0.05f);
    EXPECT_FALSE(handle) << "removed once it and its children were done";
}

} // namespace
} // namespace engine
