// Drawing parts join the registry while enabled and active, and leave when switched off or freed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace {

// Asks the engine's render registry whether it currently holds a given MeshRenderer, comparing
// addresses, while the tests switch the renderer, its object and a parent object on and off. Both
// tests read the registry straight after each change, with no frame run, so joining and leaving
// must take effect inside the call itself.
bool Registered(engine::Engine& e, engine::MeshRenderer& r) {
  const auto& items = engine::RenderRegistryOf(e).renderers.Items();
  return std::find(items.begin(), items.end(), &r) != items.end();
}

TEST(RenderRegistry, RenderersFollowTheirEnabledAndActiveStateAndLeaveWhenFreed) {
  engine::Engine e;
  auto& parent = e.CreateObject("Parent");
  auto& a = e.CreateObject("A", &parent).AddComponent<engine::MeshRenderer>();
  auto& b = e.CreateObject("B").AddComponent<engine::MeshRenderer>();
  EXPECT_TRUE(Registered(e, a));
  EXPECT_TRUE(Registered(e, b));

  a.SetEnabled(false);
  EXPECT_FALSE(Registered(e, a));
  a.SetEnabled(true);
  parent.SetActive(false);
  EXPECT_FALSE(Registered(e, a)) << "an inactive parent hides its subtree";
  parent.SetActive(true);
  EXPECT_TRUE(Registered(e, a));
  EXPECT_EQ(engine::RenderRegistryOf(e).renderers.Items().size(), 2u) << "joining again does not add twice";

  // The object and its parent are still active here, so the drop from two entries to one can come
  // only from freeing it.
  e.RunBetweenFrames([&] { e.Destroy(a.Owner()); });
  ASSERT_EQ(engine::RenderRegistryOf(e).renderers.Items().size(), 1u);
  EXPECT_EQ(engine::RenderRegistryOf(e).renderers.Items()[0], &b) << "the survivor keeps its place after a swap-out";
}

TEST(RenderRegistry, ARendererMadeSwitchedOffJoinsOnlyWhenItsObjectAndItAreOn) {
  engine::Engine e;
  auto& parent = e.CreateObject("Parent");
  parent.SetActive(false);
  auto& r = e.CreateObject("R", &parent).AddComponent<engine::MeshRenderer>();
  EXPECT_FALSE(Registered(e, r)) << "made under an inactive parent";
  // Turning the renderer off before the parent comes on separates the two conditions: the parent
  // alone must not bring it in.
  r.SetEnabled(false);
  parent.SetActive(true);
  EXPECT_FALSE(Registered(e, r)) << "active again, but the renderer itself is off";
  r.SetEnabled(true);
  EXPECT_TRUE(Registered(e, r));
}

}  // namespace
