// World poses derived from local ones, reparenting and sibling order.

#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Compares axis by axis within 1e-4. The label tells the checks apart, since failures are all
// reported from inside this helper.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldPoseComposesScaleRotationAndPosition) {
  auto& p = GameObject::Create("p");
  p.transform().SetLocalPosition({1, 2, 0});
  p.transform().SetLocalEulerAngles({0, 0, 90});
  p.transform().SetLocalScale({2, 2, 1});
  auto& c = GameObject::Create("c", &p.transform());
  c.transform().SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2, 0) and
  // moves by (1, 2, 0) to (1, 4, 0).
  ExpectNear(c.transform().position(), {1, 4, 0}, "child at local x=1 under a turned, doubled parent");
  ExpectNear(c.transform().lossyScale(), {2, 2, 1}, "scale");
  ExpectNear(c.transform().InverseTransformPoint(c.transform().position()), {0, 0, 0}, "inverse");

  // The child's world position was read above, so this move has to invalidate what was cached for
  // it.
  p.transform().SetPosition({0, 0, 0});
  ExpectNear(c.transform().position(), {0, 2, 0}, "moving the parent moves the cached child");
  // The world target is converted back through the parent: (5, 5) turned by -90 degrees is (5,
  // -5), and halved it gives the local position (2.5, -2.5).
  c.transform().SetPosition({5, 5, 0});
  ExpectNear(c.transform().position(), {5, 5, 0}, "world set under a parent");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  auto& a = GameObject::Create("a");
  a.transform().SetPosition({10, 0, 0});
  a.transform().SetLocalEulerAngles({0, 0, 45});
  auto& b = GameObject::Create("b");
  b.transform().SetPosition({1, 1, 0});

  // Keeping the world pose rewrites the local one, here to about (-5.66, 7.07, 0) under the turned
  // parent.
  b.transform().SetParent(&a.transform(), true);
  ExpectNear(b.transform().position(), {1, 1, 0}, "world pose kept");
  ExpectNear(b.transform().eulerAngles(), {0, 0, 0}, "world rotation kept");

  // With false the local pose stays as it is, so the object jumps in the world to that local
  // position.
  b.transform().SetParent(nullptr, false);
  ExpectNear(b.transform().position(), b.transform().localPosition(), "a root's world is its local");

  a.transform().SetParent(&b.transform());
  b.transform().SetParent(&a.transform());  // refused: would make a cycle
  EXPECT_EQ(b.transform().parent(), nullptr);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  for (glm::vec3 e : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 90), glm::vec3(0, 0, 270), glm::vec3(30, 0, 0),
                      glm::vec3(0, 180, 0), glm::vec3(10, 20, 30)}) {
    const glm::quat q = engine::EulerToQuat(e);
    const glm::quat back = engine::EulerToQuat(engine::QuatToEuler(q));
    // Rotations are compared, not angles, because different angle triples can describe the same
    // rotation. The absolute value is needed since q and -q are also the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
  }
  EXPECT_NEAR(engine::QuatToEuler(engine::EulerToQuat({0, 0, -90})).z, 270, 1e-3) << "angles read back in [0, 360)";
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndDeactivateWithTheirParent) {
  auto& box = GameObject::Create("box");
  for (const char* n : {"slots", "body", "lid"}) GameObject::Create(n, &box.transform());
  EXPECT_EQ(box.transform().GetChild(2)->gameObject().name, "lid");
  EXPECT_EQ(box.transform().GetChild(3), nullptr);
  EXPECT_EQ(box.transform().Find("body")->GetSiblingIndex(), 1);
  // Moving "lid" to the front shifts the others back by one, so index 1 below is "slots".
  box.transform().Find("lid")->SetSiblingIndex(0);
  EXPECT_EQ(box.transform().GetChild(0)->gameObject().name, "lid");

  auto& slot = box.transform().GetChild(1)->gameObject();
  box.SetActive(false);
  // Switching off the parent leaves the child's own flag alone; just its effective state changes.
  EXPECT_TRUE(slot.activeSelf());
  EXPECT_FALSE(slot.activeInHierarchy());
}

}  // namespace
