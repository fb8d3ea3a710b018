// The frame and the lifecycle rules; see Engine.h for the order of one frame.
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

// Owns the game objects and drives them through a run. Tick advances the clock, then runs the
// platform, game, render and post-frame steps in order; a pending scene load closes the game
// steps. Destroy only marks objects dead and queues them, and FlushDestroyed, called between
// steps, runs their last callbacks and frees them, so the loops over behaviours keep valid
// pointers. The tag, type and name indexes are updated as components attach, tags change and
// objects are freed, so lookups need no full scan once an index exists.
Engine::Engine(std::uint64_t seed) : seed_(seed), random_(Random::StreamSeed(seed, "game")), scenes_(log_) {
  // An engine is a run of the app: class-wide fields start where a launch starts them, and no
  // `instance` reaches into an engine made before.
  TypeRegistry::Global().ResetClassWideFields();
  device_.SubscribeAppState([this](AppState state) { NotifyAppPause(state == AppState::Background); });
}

Engine::~Engine() {
  // Routines hold frames that may point into behaviours: end them before the objects go.
  for (Behaviour* b : behaviours_)
    if (b) routines_.StopAll(*b);
  // Cleared in the body because the engine's other members are still alive here; they are
  // destroyed only after it ends.
  objects_.clear();
}

// The host must call SetStore before any use; without a store the process prints one line and
// aborts.
KeyValueStore& Engine::GetStore() {
  if (!store_) {
    std::fputs("engine: the profile store was used before the host opened it\n", stderr);
    std::abort();
  }
  return *store_;
}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) {
  assert(!store_ && "SetStore: the engine has its store already");
  store_ = std::move(store);
}

// The object gets its creation index before it is placed, since the root and tag lists are sorted
// by it. A new root has the highest index so far, so appending keeps roots_ in order.
GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  objects_.push_back(std::move(object));
  Register(ref);
  if (parent)
    ref.SetParent(parent);
  else
    roots_.push_back(&ref);
  return ref;
}

void Engine::Register(GameObject& object) { object.creationIndex_ = nextCreationIndex_++; }

namespace {

constexpr std::string_view kDefaultTag = "Untagged";

bool CreatedBefore(const GameObject* a, const GameObject* b) { return a->CreationIndex() < b->CreationIndex(); }

}  // namespace

// Keeps roots_ equal to the objects without a parent. A move from one parent to another touches
// nothing. The search runs from the back, where recently made objects sit.
void Engine::Reparented(GameObject& object, const GameObject* from, const GameObject* to) {
  if (!from && to) {
    // Made under a parent, it was never a root.
    if (auto it = std::find(roots_.rbegin(), roots_.rend(), &object); it != roots_.rend())
      roots_.erase(std::next(it).base());
  } else if (from && !to) {
    // A detached object returns to its place by creation order: index 5 goes between roots 2 and
    // 9.
    roots_.insert(std::upper_bound(roots_.begin(), roots_.end(), &object, CreatedBefore), &object);
  }
}

// Called with the new tag already in object.tag_. Objects with the default tag are not indexed,
// which is why FindObjectsWithTag scans all objects for that one. An emptied list is dropped from
// the map.
void Engine::Retagged(GameObject& object, std::string_view oldTag) {
  if (oldTag != kDefaultTag) {
    auto it = tagged_.find(oldTag);
    std::erase(it->second, &object);
    if (it->second.empty()) tagged_.erase(it);
  }
  if (object.tag_ == kDefaultTag) return;
  auto& list = tagged_[object.tag_];
  list.insert(std::upper_bound(list.begin(), list.end(), &object, CreatedBefore), &object);
}

// Enters a new component into every index that already exists, so lists built by BehavioursOfType
// and FindBehaviours stay complete. The indexes are filled before OnCreated, so a behaviour can be
// found from its own OnCreated.
void Engine::ComponentAttached(Component& component) {
  component.creationIndex_ = nextCreationIndex_++;
  component.OnAttached();
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  behaviours_.push_back(b);
  for (auto& [type, typed] : typed_)
    if (typed.is(b)) typed.list.push_back(b);
  if (b->Type())
    if (auto named = named_.find(b->Type()->Name()); named != named_.end()) named->second.push_back(b);
  b->createdFrame_ = time_.FrameCount();
  // While a scene is being built OnCreated is held back, so that it finds the whole scene in
  // place; BuildScene runs the queue afterwards.
  if (building_)
    pendingCreated_.push_back(b);
  else
    RunCreated(*b);
}

void Engine::RunCreated(Behaviour& b) {
  if (!b.IsLive()) return;
  // Set before the callback, so a SetEnabled call inside OnCreated already takes effect through
  // UpdateEnabledState.
  b.created_ = true;
  b.OnCreated();
  UpdateEnabledState(b);
}

// The one place that decides between OnEnabled and OnDisabled while an object lives. It compares
// the wanted state with the last one reported, so repeated calls do nothing.
void Engine::UpdateEnabledState(Behaviour& b) {
  if (!b.created_) return;
  bool should = b.IsLive() && b.enabled_ && b.Owner().ActiveInHierarchy();
  if (should == b.enabledInHierarchy_) return;
  // Recorded before the callback: if OnEnabled disables the behaviour, the nested call sees the
  // change and runs OnDisabled.
  b.enabledInHierarchy_ = should;
  if (should)
    b.OnEnabled();
  else
    b.OnDisabled();
}

void Engine::HierarchyActiveChanged(GameObject& node, bool active) {
  // The steps run here may add components or children to NODE. Those are made in the new
  // state already, so the walk covers only what NODE had when it began, and stays valid.
  const std::size_t componentCount = node.components_.size();
  for (std::size_t i = 0; i < componentCount; ++i) {
    Component* c = node.components_[i].get();
    if (!c->IsLive()) continue;
    c->OnHierarchyActiveChanged(active);
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      // Routines end when the object is switched off, before OnDisabled runs. Delayed calls are
      // left alone and still come due.
      if (!active) routines_.StopAll(*b);
      UpdateEnabledState(*b);
    }
  }
  // Walks a copy, since a callback may reparent children. Each child is checked again: one that
  // has moved away is skipped, and one switched off itself was inactive before and stays so.
  const std::vector<GameObject*> children = node.children_;
  for (GameObject* child : children)
    if (child->parent_ == &node && child->activeSelf_ && child->IsLive()) HierarchyActiveChanged(*child, active);
}

// Marks the whole subtree dead at once and ends its delayed calls and routines, but frees nothing.
// Memory stays valid until FlushDestroyed, so a behaviour may destroy its own object in a
// callback. A second call on a dead object does nothing.
void Engine::Destroy(GameObject& object) {
  if (!object.IsLive()) return;
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.MarkDead();
    for (const auto& c : o.components_) {
      c->MarkDead();
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        delayedCalls_.Cancel(*b, nullptr);
        routines_.StopAll(*b);
      }
    }
    for (GameObject* child : o.children_) mark(*child);
  };
  mark(object);
  // A child destroyed earlier in this step now goes with its parent, so its steps run once.
  std::erase_if(pendingDestroy_, [&](GameObject* pending) {
    // If a child was queued and its parent is destroyed next, the child's entry is removed and
    // only the parent stays queued.
    for (GameObject* o = pending->parent_; o; o = o->parent_)
      if (o == &object) return true;
    return false;
  });
  pendingDestroy_.push_back(&object);
}

// The flag is stored on the root only, so the whole tree around the object survives a load.
// IsPersistent climbs to the root to read it.
void Engine::DontDestroyOnLoad(GameObject& object) { object.Root().persistent_ = true; }

bool Engine::IsPersistent(const GameObject& object) const {
  const GameObject* o = &object;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

void Engine::FlushDestroyed() {
  // Callbacks may destroy more objects. Those land in the emptied queue and are handled by the
  // next pass, until none are left.
  while (!pendingDestroy_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(pendingDestroy_);
    for (GameObject* root : batch) {
      // Children were marked with their parent; each gets its destroyed step, parents first.
      std::function<void(GameObject&)> notify = [&](GameObject& o) {
        for (const auto& c : o.components_) {
          if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            if (b->enabledInHierarchy_) {
              b->enabledInHierarchy_ = false;
              b->OnDisabled();
            }
            b->OnDestroyed();
          }
        }
        for (GameObject* child : o.children_) notify(*child);
      };
      notify(*root);
    }
    FreeObjects(batch);
  }
}

// Runs OnDetached over all the trees, then removes every pointer to them from the engine's lists,
// and frees the objects last.
void Engine::FreeObjects(const std::vector<GameObject*>& roots) {
  // One sweep per batch keeps unloading a scene of thousands of objects linear.
  std::unordered_set<const GameObject*> freed;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    freed.insert(&o);
    for (const auto& c : o.components_) c->OnDetached();
    for (GameObject* child : o.children_) collect(*child);
  };
  for (GameObject* root : roots) {
    collect(*root);
    // A surviving parent must drop its pointer to the freed child. A parent in the same batch goes
    // too and needs no update.
    if (root->parent_ && !freed.contains(root->parent_)) std::erase(root->parent_->children_, root);
  }
  auto gone = [&](const Behaviour* b) { return !b || freed.contains(&b->Owner()); };
  std::erase_if(roots_, [&](const GameObject* o) { return freed.contains(o); });
  std::erase_if(behaviours_, gone);
  for (auto& [type, typed] : typed_) std::erase_if(typed.list, gone);
  for (auto& [name, list] : named_) std::erase_if(list, gone);
  std::erase_if(pendingCreated_, gone);
  for (auto it = tagged_.begin(); it != tagged_.end();) {
    std::erase_if(it->second, [&](const GameObject* o) { return freed.contains(o); });
    it = it->second.empty() ? tagged_.erase(it) : std::next(it);
  }
  // Must stay last: the `gone` check above reads each behaviour's owner, which has to exist still.
  std::erase_if(objects_, [&](const auto& o) { return freed.contains(o.get()); });
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  if (tag == kDefaultTag) {
    for (const auto& o : objects_)
      if (o->IsLive() && o->tag_ == tag && o->ActiveInHierarchy()) out.push_back(o.get());
    return out;
  }
  const auto it = tagged_.find(tag);
  if (it == tagged_.end()) return out;
  for (GameObject* o : it->second)
    if (o->IsLive() && o->ActiveInHierarchy()) out.push_back(o);
  return out;
}

// Roots of the current scene come first, then the persistent ones, each group in creation order.
std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> out;
  for (bool persistent : {false, true})
    for (GameObject* root : roots_)
      if (root->IsLive() && root->persistent_ == persistent) out.push_back(root);
  return out;
}

GameObject* Engine::FindByPath(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  // For "a/b/c" the root name is "a" and the rest is "b/c", which the loop below takes one name at
  // a time.
  const std::string_view below = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // The active scene's roots first, then those that survive loads, as RootObjects lists them.
  for (bool persistent : {false, true})
    for (GameObject* root : roots_) {
      if (!root->IsLive() || root->persistent_ != persistent || root->Name() != first) continue;
      GameObject* node = root;
      for (std::string_view rest = below; node && !rest.empty();) {
        const auto next = rest.find('/');
        node = node->FindChild(rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
      }
      // If the path fails under this root, the search goes on with the next root of the same name.
      if (node) return node;
    }
  return nullptr;
}

// The first query for a type scans all behaviours; later ones return the kept list. It can hold
// behaviours already marked dead but not yet freed, and it grows when a matching one is attached,
// so callers must allow for both.
const std::vector<Behaviour*>& Engine::BehavioursOfType(std::type_index type, bool (*is)(const Behaviour*)) const {
  auto it = typed_.find(type);
  if (it == typed_.end()) {
    TypedBehaviours typed{is, {}};
    for (Behaviour* b : behaviours_)
      if (b && is(b)) typed.list.push_back(b);
    it = typed_.emplace(type, std::move(typed)).first;
  }
  return it->second.list;
}

// Uses a kept list per type name, like BehavioursOfType, but returns a copy without the dead ones.
// Disabled behaviours are included.
std::vector<Behaviour*> Engine::FindBehaviours(std::string_view typeName) const {
  auto named = named_.find(typeName);
  if (named == named_.end()) {
    std::vector<Behaviour*> list;
    for (Behaviour* b : behaviours_)
      if (b && b->Type() && b->Type()->Name() == typeName) list.push_back(b);
    named = named_.emplace(std::string(typeName), std::move(list)).first;
  }
  std::vector<Behaviour*> out;
  for (Behaviour* b : named->second)
    if (b->IsLive()) out.push_back(b);
  return out;
}

std::size_t Engine::LiveObjectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->IsLive(); }));
}

void Engine::BuildScene(const std::string& name) {
  building_ = true;
  scenes_.building_ = name;
  scenes_.builders_.at(name)(*this);
  scenes_.building_.clear();
  building_ = false;
  // Set before the OnCreated steps, so they see the new scene as the active one.
  scenes_.active_ = name;
  std::vector<Behaviour*> created;
  // Components attached from here on run OnCreated at once, as building_ is already false.
  created.swap(pendingCreated_);
  for (Behaviour* b : created) RunCreated(*b);
  FlushDestroyed();
}

bool Engine::StartScene(std::string_view name) {
  if (!scenes_.Has(name)) return false;
  BuildScene(std::string(name));
  return true;
}

void Engine::RunBetweenFrames(const std::function<void()>& fn) {
  fn();
  FlushDestroyed();
}

// Disabled behaviours get trigger events too; only the object must be active. If a handler
// switches the object off or destroys it, the remaining behaviours get nothing.
void Engine::SendTriggerEvent(GameObject& object, Collider& other, bool enter) {
  // Index loop: a handler may add components; each check also sees one switched off by a handler.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.IsLive() || !object.ActiveInHierarchy()) return;
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (!b || !b->IsLive() || !b->created_) continue;
    if (enter)
      b->OnTriggerEnter(other);
    else
      b->OnTriggerLeave(other);
  }
}

// Reaches disabled behaviours and inactive objects as well, provided OnCreated has begun.
void Engine::NotifyAppPause(bool paused) {
  for (std::size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->IsLive() && b->created_) b->OnAppPause(paused);
  FlushDestroyed();
}

template <class Fn>
void Engine::ForEachRunnable(Fn&& fn) {
  // Index loop: behaviours created during the step are appended and have not started.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->IsLive() && Runnable(*b)) fn(*b);
  }
}

void Engine::Tick(double unscaledDt) {
  ++time_.frameCount_;
  time_.unscaledDeltaTime_ = unscaledDt;
  time_.unscaledNow_ += unscaledDt;
  // Scaled first, then capped, so one long stall cannot cause a long run of fixed steps. The
  // unscaled clock keeps the full time.
  time_.deltaTime_ = std::min(unscaledDt * time_.timeScale_, Time::kMaxFrame);

  // 1. Platform
  input_.BeginFrame(unscaledDt);
  Trace(FramePhase::Platform);
  for (auto& hook : platformHooks_) hook();
  device_.DeliverPending();
  for (auto& hook : serviceHooks_) hook();
  FlushDestroyed();

  // A paused game still renders: the window draws the ad over the last game frame.
  if (GamePaused())
    time_.deltaTime_ = 0.0;
  else
    RunGameSteps();

  // 7. Render
  if (renderHook_) {
    Trace(FramePhase::Render);
    renderHook_();
  }

  // 8. Post-frame
  RunPostFrame();
}

void Engine::RunPostFrame() {
  Trace(FramePhase::PostFrame);
  for (auto& hook : postFrameHooks_) hook();
  if (!quitSeen_ && device_.QuitRequested()) {
    quitSeen_ = true;
    log_.Info("The game quit; the run ends.");
  }
  if (frameLimit_ && time_.FrameCount() >= *frameLimit_) limitReached_ = true;
}

// Counts from now: at frame 10 a limit of 5 is reached in the post-frame step of frame 15. Zero or
// less is reached at once, and an empty value removes the limit.
void Engine::SetFrameLimit(std::optional<long> frames) {
  frameLimit_.reset();
  if (frames) frameLimit_ = time_.FrameCount() + static_cast<std::uint64_t>(std::max(*frames, 0L));
  limitReached_ = frames && *frames <= 0;
}

// The returned id is what RemoveCoverQuery needs; ids are not reused.
int Engine::AddCoverQuery(std::function<bool()> covers) {
  covers_.push_back({nextCoverId_, std::move(covers)});
  return nextCoverId_++;
}

void Engine::RemoveCoverQuery(int id) {
  std::erase_if(covers_, [id](const Cover& c) { return c.id == id; });
}

bool Engine::GamePaused() const {
  return std::any_of(covers_.begin(), covers_.end(), [](const Cover& c) { return c.covers(); });
}

void Engine::RunGameSteps() {
  time_.now_ += time_.deltaTime_;

  // 2. First-frame steps
  Trace(FramePhase::FirstFrame);
  const std::uint64_t frame = time_.FrameCount();
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    // A behaviour made during this frame waits for the next one, so a scene loaded at the end of
    // frame 7 gets its first-frame steps in frame 8.
    if (b && !b->started_ && b->created_ && b->createdFrame_ < frame && b->IsLive() && b->IsActiveAndEnabled()) {
      b->started_ = true;
      b->OnFirstFrame();
    }
  }
  FlushDestroyed();

  // 3. Fixed steps
  time_.accumulator_ += time_.deltaTime_;
  // Time left over carries into the next frame: 2.5 steps' worth runs two steps and keeps half.
  // The epsilon keeps rounding from delaying a step that is due.
  while (time_.accumulator_ + Time::kEpsilon >= Time::kFixedStep) {
    time_.accumulator_ -= Time::kFixedStep;
    ++time_.fixedStepCount_;
    time_.inFixedStep_ = true;
    Trace(FramePhase::PhysicsStep);
    ForEachRunnable([](Behaviour& b) { b.OnPhysicsStep(); });
    Trace(FramePhase::PhysicsWorld);
    if (physicsHook_) physicsHook_();
    time_.inFixedStep_ = false;
    FlushDestroyed();
  }

  // 4. Per-frame steps
  Trace(FramePhase::Frame);
  ForEachRunnable([](Behaviour& b) { b.OnFrame(); });
  FlushDestroyed();

  // 5. Delayed calls, then routines
  Trace(FramePhase::DelayedCalls);
  delayedCalls_.RunDue(time_.now_);
  FlushDestroyed();
  Trace(FramePhase::Routines);
  routines_.RunDue(time_.now_, frame);
  FlushDestroyed();

  // 6. Scene load
  if (scenes_.pending_) {
    Trace(FramePhase::SceneLoad);
    std::string next = *scenes_.pending_;
    // Cleared before the old scene goes, so a load requested by a callback from here on is kept
    // for the next frame's game steps.
    scenes_.pending_.reset();
    for (GameObject* root : RootObjects())
      if (!root->persistent_) Destroy(*root);
    // The old scene's OnDisabled and OnDestroyed steps finish before anything of the new scene is
    // built.
    FlushDestroyed();
    BuildScene(next);
  }
}

}  // namespace engine
