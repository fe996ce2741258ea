/*
 * Tests the object tree and its transforms: lookup, sibling order, reparenting, component search,
 * anchored rectangles, cloning and Euler angles. Each test builds a small hierarchy and compares
 * it with values worked out by hand. Those values rely on a transform applying its scale first,
 * then its turn, then its move. Coordinates are compared with a tolerance of 1e-4, since turns
 * leave rounding errors.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

namespace engine::testing {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class SceneObjectTest : public EngineTest {};

TEST_F(SceneObjectTest, FindsChildrenByRelativePathAndObjectsByName) {
  GameObject& root = GameObject::Create("Window");
  Transform* parent = &root.GetTransform();
  for (const char* name : {"Info", "Scroll View", "Viewport", "Content"}) {
    // Each object becomes the parent of the next, which gives one chain from Window down to
    // Content.
    parent = &GameObject::Create(name, parent).GetTransform();
  }
  Transform* content = root.GetTransform().Find("Info/Scroll View/Viewport/Content");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->Name(), "Content");
  // A path must name each level: Viewport lies below Scroll View, not directly below Info.
  EXPECT_EQ(root.GetTransform().Find("Info/Viewport"), nullptr);
  EXPECT_EQ(root.GetTransform().Find("Info/Scroll View/Viewport/Content/More"), nullptr);

  // A bare name matches at any depth, while the path with a leading slash below starts from a root
  // object.
  EXPECT_EQ(GameObject::Find("Viewport"), &content->Parent()->GetGameObject());
  EXPECT_EQ(GameObject::Find("/Window/Info/Scroll View"), &root.GetTransform().Find("Info/Scroll View")->GetGameObject());

  // Path lookups see inactive objects; global lookups do not.
  root.GetTransform().Find("Info")->GetGameObject().SetActive(false);
  EXPECT_EQ(root.GetTransform().Find("Info/Scroll View/Viewport/Content"), content);
  // Content itself was never switched off; an inactive ancestor is enough to hide it from the
  // global lookup.
  EXPECT_EQ(GameObject::Find("Content"), nullptr);
}

TEST_F(SceneObjectTest, SiblingOrderMoves) {
  GameObject& parent = GameObject::Create("P");
  for (const char* name : {"a", "b", "c", "d"}) GameObject::Create(name, &parent.GetTransform());
  Transform& list = parent.GetTransform();
  auto names = [&] {
    std::string result;
    for (int i = 0; i < list.ChildCount(); ++i) result += list.GetChild(i)->Name();
    return result;
  };
  list.GetChild(0)->SetAsLastSibling();
  EXPECT_EQ(names(), "bcda");
  // The child is taken out before it is put in: a leaves index 3 of bcda and enters bcd at index
  // 1, giving bacd.
  list.GetChild(3)->SetSiblingIndex(1);
  EXPECT_EQ(names(), "bacd");
  list.GetChild(2)->SetAsFirstSibling();
  EXPECT_EQ(names(), "cbad");
  // An index past the end is held to the last place, so c moves behind d.
  list.GetChild(0)->SetSiblingIndex(99);
  EXPECT_EQ(names(), "badc");
  EXPECT_EQ(list.GetChild(2)->GetSiblingIndex(), 2);
  // Four children have the indexes 0 to 3; the one after gives null, not an error.
  EXPECT_EQ(list.GetChild(4), nullptr);
}

TEST_F(SceneObjectTest, ReparentingKeepsWorldOrLocalValues) {
  GameObject& from = GameObject::Create("From");
  from.GetTransform().SetLocalPosition({10, 0, 0});
  GameObject& to = GameObject::Create("To");
  to.GetTransform().SetLocalPosition({0, 100, 0});
  to.GetTransform().SetLocalScale({2, 2, 1});
  to.GetTransform().SetLocalEulerAngles({0, 0, 90});

  GameObject& kept = GameObject::Create("Kept", &from.GetTransform());
  kept.GetTransform().SetLocalPosition({1, 2, 0});
  // With true the world values stay: 10 + 1 and 2 give (11, 2, 0). The local scale has to make up
  // for the new parent's 2, so the world scale remains 1.
  kept.GetTransform().SetParent(&to.GetTransform(), true);
  ExpectNear(kept.GetTransform().Position(), {11, 2, 0});
  ExpectNear(kept.GetTransform().LossyScale(), {1, 1, 1});
  EXPECT_EQ(to.GetTransform().GetChild(0), &kept.GetTransform());

  GameObject& local = GameObject::Create("Local", &from.GetTransform());
  local.GetTransform().SetLocalPosition({1, 2, 0});
  // With false the local values stay and the world position changes: (1, 2) is scaled to (2, 4),
  // turned to (-4, 2) and moved to (-4, 102).
  local.GetTransform().SetParent(&to.GetTransform(), false);
  ExpectNear(local.GetTransform().LocalPosition(), {1, 2, 0});
  // Scaled by 2, turned a quarter to the left, moved up 100.
  ExpectNear(local.GetTransform().Position(), {-4, 102, 0});
  ExpectNear(local.GetTransform().InverseTransformPoint(local.GetTransform().Position()), {0, 0, 0});

  // Without a second argument the world position is kept, as with true.
  local.GetTransform().SetParent(nullptr);
  EXPECT_EQ(local.GetTransform().Parent(), nullptr);
  ExpectNear(local.GetTransform().Position(), {-4, 102, 0});
}

TEST_F(SceneObjectTest, ReparentingUnderAnInactiveParentDeactivatesAndARefusedCycleChangesNothing) {
  GameObject& hidden = GameObject::Create("Hidden");
  hidden.SetActive(false);
  GameObject& child = GameObject::Create("Child");
  child.GetTransform().SetParent(&hidden.GetTransform());
  EXPECT_FALSE(child.ActiveInHierarchy());

  LogCapture log;
  // Hidden is already the parent of Child, so this would close a loop in the tree. The call is
  // refused before any link changes.
  hidden.GetTransform().SetParent(&child.GetTransform());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
  EXPECT_EQ(child.GetTransform().Parent(), &hidden.GetTransform());
}

TEST_F(SceneObjectTest, GetsComponentsInChildrenAndParents) {
  GameObject& root = GameObject::Create("Root");
  GameObject& middle = GameObject::Create("Middle", &root.GetTransform());
  GameObject& leaf = GameObject::Create("Leaf", &middle.GetTransform());
  Recorder& atRoot = root.AddComponent<Recorder>();
  Recorder& atLeaf = leaf.AddComponent<Recorder>();

  // Middle has no Recorder of its own, so the search goes on down to the leaf, and further below
  // up to the root.
  EXPECT_EQ(middle.GetComponentInChildren<Recorder>(), &atLeaf);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &atRoot) << "self comes first";
  EXPECT_EQ(middle.GetComponentInParent<Recorder>(), &atRoot);
  EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &atLeaf);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 2u);

  leaf.SetActive(false);
  // Inactive objects are skipped unless the argument asks for them.
  EXPECT_EQ(middle.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(middle.GetComponentInChildren<Recorder>(true), &atLeaf);
}

TEST_F(SceneObjectTest, RectTransformsPlaceTheirRectangleByAnchorsAndPivot) {
  GameObject& canvas = GameObject::Create("Canvas");
  auto& canvasRect = canvas.AddComponent<RectTransform>();
  canvasRect.SetSizeDelta({750, 1334});
  GameObject& panel = GameObject::Create("Panel", &canvas.GetTransform());
  auto& rect = panel.AddComponent<RectTransform>();
  // Stretched over the top half, 20 px smaller each way, pivot at the top.
  rect.SetAnchorMin({0, 0.5f});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({-40, -40});
  rect.SetAnchoredPosition({0, -20});

  // The anchors span 750 by 667, half of 1334, and the size delta of -40 leaves 710 by 627. With
  // the pivot at the top the rectangle reaches from -627 to 0 in its own space.
  const Rect local = rect.GetRect();
  EXPECT_FLOAT_EQ(local.width, 710);
  EXPECT_FLOAT_EQ(local.height, 627);
  EXPECT_FLOAT_EQ(local.y, -627);
  // The canvas reaches from -667 to 667 around its centre. The top anchor is at 667, and the
  // anchored offset of -20 puts the pivot at 647.
  ExpectNear(rect.LocalPosition(), {0, 647, 0});
  const auto corners = rect.GetWorldCorners();
  // Corner 0 is the bottom left, 647 - 627 = 20 high, and corner 2 the top right.
  ExpectNear(corners[0], {-355, 20, 0});
  ExpectNear(corners[2], {355, 647, 0});

  // The stored anchored position makes the panel follow its parent's size.
  canvasRect.SetSizeDelta({750, 1000});
  // The canvas top is now at 500, and the same offset of -20 gives 480.
  ExpectNear(rect.GetWorldCorners()[2], {355, 480, 0});

  // The anchors stay 750 apart, so a width of 100 needs a size delta of -650.
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(rect.GetRect().width, 100);
  // Setting the local position works the anchored one out backwards: 480 lies 20 below the anchor
  // at 500.
  rect.SetLocalPosition({5, 480, 0});
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 5);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -20);
}

TEST_F(SceneObjectTest, TurningIntoARectTransformKeepsLocalValuesAndEmptiesOldHandles) {
  GameObject& object = GameObject::Create("A");
  object.GetTransform().SetLocalPosition({3, 4, 5});
  Handle<Transform> plain(object.GetTransform());
  // Adding the component replaces the object's transform, so a handle or reference taken earlier
  // no longer serves and must be fetched again. A second add returns the one already there.
  RectTransform& rect = object.AddComponent<RectTransform>();
  EXPECT_FALSE(plain);
  EXPECT_EQ(&object.GetTransform(), &rect);
  ExpectNear(rect.LocalPosition(), {3, 4, 5});
  EXPECT_EQ(&object.AddComponent<RectTransform>(), &rect);
}

// Turn and scale are each transform's own, plain or rect: a clone copies
// them, and setting a clone's back to the defaults leaves the original turned
// and scaled.
TEST_F(SceneObjectTest, AClonesTurnAndScaleAreItsOwn) {
  for (const bool rect : {false, true}) {
    SCOPED_TRACE(rect ? "rect" : "plain");
    GameObject& object = GameObject::Create("A");
    // This must come before the reference below is taken, because it replaces the transform.
    if (rect) object.AddComponent<RectTransform>();
    Transform& original = object.GetTransform();
    original.SetLocalPosition({1, 2, 3});
    original.SetLocalEulerAngles({0, 0, 90});
    original.SetLocalScale({2, 3, 1});
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved by (1, 2, 3) to (1, 4, 3).
    ExpectNear(original.TransformPointToParent({1, 0, 0}), {1, 4, 3});
    Transform& clone = Instantiate(object).GetTransform();
    ExpectNear(clone.LocalPosition(), {1, 2, 3});
    ExpectNear(clone.TransformPointToParent({1, 0, 0}), {1, 4, 3});
    clone.SetLocalScale({1, 1, 1});
    clone.SetLocalRotation(Quaternion::Identity());
    // Without turn and scale only the move is left: 1 + 1, 2 and 3.
    ExpectNear(clone.TransformPointToParent({1, 0, 0}), {2, 2, 3});
    ExpectNear(original.LocalScale(), {2, 3, 1});
    ExpectNear(original.TransformPointToParent({1, 0, 0}), {1, 4, 3});
    ExpectNear(original.InverseTransformPoint({1, 4, 3}), {1, 0, 0});
  }
}

TEST_F(SceneObjectTest, EulerAnglesRoundTrip) {
  for (Vector3 angles : {Vector3{0, 0, 90}, Vector3{30, 45, 60}, Vector3{10, 200, 300}}) {
    const Quaternion q = Quaternion::Euler(angles);
    // Different angles can describe the same turn, so the test compares what both quaternions do
    // to a point, not the angles themselves.
    const Quaternion back = Quaternion::Euler(q.EulerAngles());
    const Vector3 probe{1, 2, 3};
    ExpectNear(back.Rotate(probe), q.Rotate(probe));
  }
  ExpectNear(Quaternion::Euler({0, 0, 90}).Rotate({1, 0, 0}), {0, 1, 0});
}

}  // namespace
}  // namespace engine::testing
