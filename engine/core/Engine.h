// The engine: owns the objects, time, scenes, log, input and services, and runs the frame.
//
// One frame, in order (Tick):
//   1. Platform: input state, the platform hooks (UI pointer events), app-state changes, then
//      the service hooks (the due completions and events of services such as the ad network).
//      While the game is paused (a cover query holds: a full-screen ad) steps 2 to 6 do not run.
//   2. First-frame step of every behaviour that is enabled, active in the hierarchy and has
//      not had it, in creation order (objects made this frame wait for the next).
//   3. Fixed steps: the scaled frame time (at most 0.333 s) feeds an accumulator; while it
//      holds 0.02 s: every behaviour's physics step, then the physics hook (world step and
//      trigger events).
//   4. Every behaviour's per-frame step.
//   5. Delayed calls that are due, then timed routines that are due (scaled time).
//   6. A requested scene load: the old scene's objects are destroyed with their calls and
//      routines, survivors stay, the new scene is built and its creation steps run.
//   7. The render hook (window host only).
//   8. Post-frame, paused or not: the post-frame hooks (the audio backend's update), then the
//      run's end: the game asked to quit, or the frame limit was reached. A host asks RunOver
//      before the next frame and writes none of these checks itself.
// Destroyed objects are freed after the step that is running.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Device.h"

namespace engine {

class Behaviour;
class KeyValueStore;

/// A trace point of the frame, for tests that pin its order.
enum class FramePhase {
  Platform,
  FirstFrame,
  PhysicsStep,
  PhysicsWorld,
  Frame,
  DelayedCalls,
  Routines,
  SceneLoad,
  Render,
  PostFrame
};

class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& GetTime() { return time_; }
  Log& GetLog() { return log_; }
  Input& GetInput() { return input_; }
  Device& GetDevice() { return device_; }
  Random& GetRandom() { return random_; }
  std::uint64_t Seed() const { return seed_; }
  SceneManager& GetScenes() { return scenes_; }
  /// The name players know the game by, for what the platform shows around it (consent forms,
  /// test ads, the rating dialog); the game sets it when it registers.
  const std::string& AppName() const { return appName_; }
  void SetAppName(std::string name) { appName_ = std::move(name); }
  /// The profile store; set once, by InstallServices or a test, before any scene is built.
  KeyValueStore& GetStore();
  /// The engine owns STORE from here on and closes it after every object is gone.
  void SetStore(std::unique_ptr<KeyValueStore> store);

  /// Services of the device (ads, analytics ...), one per type, owned by the engine.
  template <class S>
  S& AddService(std::unique_ptr<S> service) {
    S& ref = *service;
    services_[std::type_index(typeid(S))] = std::shared_ptr<void>(std::move(service));
    return ref;
  }
  template <class S>
  S* GetService() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // --- objects ---
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Marks OBJECT and its children for destruction: they stop being live at once, their
  /// delayed calls and routines end, and they are freed after the running step.
  void Destroy(GameObject& object);
  /// The object (a root, or the root above it) survives scene loads.
  void DontDestroyOnLoad(GameObject& object);
  bool IsPersistent(const GameObject& object) const;

  // --- queries: live objects only, in creation order ---
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  /// Live root objects: the active scene's first, then those that survive loads.
  std::vector<GameObject*> RootObjects() const;
  /// The object at PATH ("MainMenu/Level/Level7") from a root, or null.
  GameObject* FindByPath(std::string_view path) const;
  /// Every live behaviour described as TYPE (by name), in creation order.
  std::vector<Behaviour*> FindBehaviours(std::string_view typeName) const;
  template <class T>
  T* FindFirstObjectOfType() const {
    const auto is = [](const Behaviour* b) { return dynamic_cast<const T*>(b) != nullptr; };
    for (Behaviour* b : BehavioursOfType(typeid(T), is))
      if (b->IsLive() && Runnable(*b)) return dynamic_cast<T*>(b);
    return nullptr;
  }
  /// Live objects carrying a T, switched on or off.
  template <class T>
  int CountLiveObjectsWith() const {
    int n = 0;
    for (const auto& o : objects_)
      if (o->IsLive() && o->template GetComponent<T>()) ++n;
    return n;
  }
  std::size_t LiveObjectCount() const;

  // --- the loop ---
  /// Builds NAME as the start scene before the first frame; false if it is not registered.
  bool StartScene(std::string_view name);
  /// Runs one frame of UNSCALEDDT seconds.
  void Tick(double unscaledDt);
  /// Runs FN between frames (a script's call or click) and frees what it destroyed.
  void RunBetweenFrames(const std::function<void()>& fn);
  /// Step 3, from the physics hook: OnTriggerEnter (ENTER) or OnTriggerLeave with OTHER on the
  /// created behaviours of OBJECT in the order they were added, enabled or not, so a handler
  /// may enable its behaviour. Nothing runs once OBJECT is switched off or destroyed.
  void SendTriggerEvent(GameObject& object, Collider& other, bool enter);

  using Hook = std::function<void()>;
  /// Step 1, right after input: UI pointer events.
  void AddPlatformHook(Hook hook) { platformHooks_.push_back(std::move(hook)); }
  /// Step 1, after app-state changes: services deliver what is due.
  void AddServiceHook(Hook hook) { serviceHooks_.push_back(std::move(hook)); }
  void SetPhysicsHook(Hook hook) { physicsHook_ = std::move(hook); }
  void SetRenderHook(Hook hook) { renderHook_ = std::move(hook); }
  /// Step 8, every frame (paused too), after the render: the services' per-frame work that follows
  /// a drawn frame, such as the audio backend's update.
  void AddPostFrameHook(Hook hook) { postFrameHooks_.push_back(std::move(hook)); }
  void SetTraceHook(std::function<void(FramePhase)> hook) { traceHook_ = std::move(hook); }

  // --- covers: what hides the game from the player ---
  /// Whatever can cover the game (a full-screen ad, a system dialog) registers COVERS, which
  /// says whether it does now. The game's steps (2 to 6) do not run in a frame in which any
  /// registered query holds at the end of step 1. Returns the id RemoveCoverQuery takes; ids are
  /// never reused.
  int AddCoverQuery(std::function<bool()> covers);
  /// ID's query is asked no more; an id removed already, or never given, is ignored.
  void RemoveCoverQuery(int id);
  /// Whether any cover query holds now: a platform hook asks it to keep input from the game.
  bool GamePaused() const;

  // --- the run's end, decided in step 8 ---
  /// The run ends once FRAMES more frames have run (0: before the next; none: no limit). The
  /// host sets it when it is made, from its options.
  void SetFrameLimit(std::optional<long> frames);
  /// The platform ended the run (its window was closed): no frame runs after the current one.
  void EndRun() { ended_ = true; }
  /// The game asked to quit (Device::RequestQuit, seen in step 8), the platform ended the run,
  /// or the frame limit was reached. Every host checks it before a frame and runs none after.
  bool RunOver() const { return quitSeen_ || ended_ || limitReached_; }

  DelayedCalls& GetDelayedCalls() { return delayedCalls_; }
  RoutineRunner& GetRoutines() { return routines_; }

  /// Tells every live behaviour (in creation order) that the app went to the background or came back.
  void NotifyAppPause(bool paused);

 private:
  friend class GameObject;
  friend class Behaviour;

  void Register(GameObject& object);
  /// The behaviours that IS says are of TYPE, in creation order: listed on the first query of
  /// the type and kept up as behaviours come and go, so a query asked every frame casts none of
  /// the scene's hundreds of others.
  const std::vector<Behaviour*>& BehavioursOfType(std::type_index type, bool (*is)(const Behaviour*)) const;
  /// Keeps the root list in step with OBJECT moving from parent FROM to parent TO.
  void Reparented(GameObject& object, const GameObject* from, const GameObject* to);
  /// Keeps the tag index in step with OBJECT's tag changing from OLDTAG to its current one.
  void Retagged(GameObject& object, std::string_view oldTag);
  void ComponentAttached(Component& component);
  void RunCreated(Behaviour& b);
  void UpdateEnabledState(Behaviour& b);
  void HierarchyActiveChanged(GameObject& root, bool active);
  void FlushDestroyed();
  void FreeObjects(const std::vector<GameObject*>& roots);
  void BuildScene(const std::string& name);
  /// Steps 2 to 6 of the frame, the ones a pause holds back.
  void RunGameSteps();
  /// Step 8.
  void RunPostFrame();
  void Trace(FramePhase phase) {
    if (traceHook_) traceHook_(phase);
  }
  template <class Fn>
  void ForEachRunnable(Fn&& fn);
  /// Enabled and active in the hierarchy: the flag the enable steps keep once a behaviour is
  /// created, rather than a walk up the hierarchy for each of thousands.
  static bool Runnable(const Behaviour& b) { return b.created_ ? b.enabledInHierarchy_ : b.IsActiveAndEnabled(); }

  std::uint64_t seed_;
  Log log_;
  Time time_;
  Input input_;
  Device device_;
  Random random_;
  std::string appName_ = "This app";
  SceneManager scenes_;
  DelayedCalls delayedCalls_;
  RoutineRunner routines_;
  std::unique_ptr<KeyValueStore> store_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Behaviour*> behaviours_;                // creation order
  struct TypedBehaviours {
    bool (*is)(const Behaviour*);
    std::vector<Behaviour*> list;  // creation order
  };
  mutable std::unordered_map<std::type_index, TypedBehaviours> typed_;
  /// The behaviours described by each name asked of FindBehaviours, in creation order: listed on
  /// the first query of the name and kept up as behaviours come and go, since a level asks for
  /// its few deciders by name every frame.
  mutable std::map<std::string, std::vector<Behaviour*>, std::less<>> named_;
  /// Objects without a parent, freed or not, in creation order: path lookups start from them,
  /// each frame, and never walk the thousands of objects beneath.
  std::vector<GameObject*> roots_;
  /// Objects by tag, each list in creation order, so a tag query per frame does not walk every
  /// object of a scene that holds thousands. The default tag is not indexed.
  std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Behaviour*> pendingCreated_;  // scene build: creation steps wait for the builder
  bool building_ = false;
  std::uint64_t nextCreationIndex_ = 1;

  std::vector<Hook> platformHooks_;
  std::vector<Hook> serviceHooks_;
  Hook physicsHook_;
  Hook renderHook_;
  std::vector<Hook> postFrameHooks_;
  std::function<void(FramePhase)> traceHook_;
  struct Cover {
    int id;
    std::function<bool()> covers;
  };
  std::vector<Cover> covers_;
  int nextCoverId_ = 1;

  /// the frame count at which the run ends; none: no limit
  std::optional<std::uint64_t> frameLimit_;
  bool limitReached_ = false;
  bool quitSeen_ = false;
  bool ended_ = false;
};

}  // namespace engine
