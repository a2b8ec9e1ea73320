// The view tree: lookup, activity, sibling order, placement and its conversions.
#include <cmath>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/Log.h"

namespace {

using ui::Vec2;
using uitest::CanvasTest;

// Compares each component on its own; the tolerance absorbs the float rounding that rotations and
// scales leave behind.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class UiView : public CanvasTest {};

TEST_F(UiView, FindByNameAndPath) {
  ui::View& panel = Root().AddChild("panel_handle");
  ui::View& mask = panel.AddChild("panel_mask");
  ui::View& tips = mask.AddChild("txt_tips");
  panel.AddChild("panel_mask");  // a second of the same name: the first wins

  EXPECT_EQ(Root().Find("panel_handle/panel_mask/txt_tips"), &tips);
  EXPECT_EQ(panel.Find("panel_mask"), &mask);
  EXPECT_EQ(tips.Find("../.."), &panel);
  EXPECT_EQ(tips.Find("."), &tips);
  EXPECT_EQ(tips.Find(""), &tips);
  EXPECT_EQ(Root().Find("panel_handle/nothing"), nullptr);
  EXPECT_EQ(Root().Find("txt_tips"), nullptr);  // paths do not search deeper
  EXPECT_EQ(canvas.FindNamed("txt_tips"), &tips);

  EXPECT_EQ(tips.PathFrom(Root()), "panel_handle/panel_mask/txt_tips");
  EXPECT_EQ(panel.PathFrom(tips), "../..");
  ui::View& other = Root().AddChild("other");
  // The argument is where the path starts. The two views meet at the root, so the path climbs once
  // out of other and then goes down three names.
  EXPECT_EQ(tips.PathFrom(other), "../panel_handle/panel_mask/txt_tips");
  EXPECT_EQ(other.Find(tips.PathFrom(other)), &tips);
}

// A local point is scaled, then turned counter-clockwise, then moved by the parent's position.
// WorldToLocal() undoes these steps in reverse order.
TEST_F(UiView, LocalAndWorldConversionsUnderScaleAndRotation) {
  ui::View& board = Root().AddChild("board");
  board.SetLocalPosition({100, 0});
  board.SetRotation(90);
  board.SetScale(2.0f);
  ui::View& cell = board.AddChild("cell");
  cell.SetLocalPosition({10, 0});

  // (10, 0) doubles to (20, 0), turns by 90 degrees to (0, 20) and lands at (100, 20).
  ExpectNear(cell.Position(), {100, 20});
  ExpectNear(board.LocalToWorld({0, 10}), {80, 0});
  ExpectNear(board.WorldToLocal({80, 0}), {0, 10});
  EXPECT_NEAR(cell.WorldRotation(), 90, 1e-4);
  ExpectNear(cell.WorldScale(), {2, 2});

  // Setting a world position stores a local one: (100, -40) less the board's (100, 0) is (0, -40),
  // turned back by 90 degrees (-40, 0), halved (-20, 0).
  cell.SetPosition({100, -40});
  ExpectNear(cell.LocalPosition(), {-20, 0});
  // Moving the parent moves the child's world position with it.
  board.SetLocalPosition({0, 0});
  ExpectNear(cell.Position(), {0, -40});
}

TEST_F(UiView, ReparentingKeepsWorldPlacementUnderAScaledRotatedParent) {
  ui::View& parent = Root().AddChild("parent");
  parent.SetLocalPosition({100, 50});
  parent.SetRotation(30);
  parent.SetScale(2.0f);
  ui::View& holder = Root().AddChild("holder");
  holder.SetLocalPosition({-200, 300});
  ui::View& piece = holder.AddChild("piece");
  piece.SetLocalPosition({10, 20});
  piece.SetRotation(15);
  piece.SetScale(1.5f);
  const Vec2 world = piece.Position();

  piece.SetParent(parent);
  EXPECT_EQ(piece.Parent(), &parent);
  ExpectNear(piece.Position(), world);
  EXPECT_NEAR(piece.WorldRotation(), 15, 1e-3);
  ExpectNear(piece.WorldScale(), {1.5f, 1.5f});
  // The local values make up for the new parent: 15 - 30 = -15 degrees, and 1.5 / 2 = 0.75.
  EXPECT_NEAR(piece.Rotation(), -15, 1e-3);
  ExpectNear(piece.Scale(), {0.75f, 0.75f});

  piece.SetParent(holder, false);  // the local values stay; the world placement follows
  EXPECT_NEAR(piece.Rotation(), -15, 1e-3);
  ExpectNear(piece.Position(), holder.LocalToWorld(piece.LocalPosition()));
}

// Accepting the move would close a loop, a under b under a, that no longer hangs from the root.
// The refused call logs a line and leaves both parent links as they were.
TEST_F(UiView, ReparentingIntoItselfIsRefused) {
  const auto log = platform::LogCapture::Attach();
  ui::View& a = Root().AddChild("a");
  ui::View& b = a.AddChild("b");
  a.SetParent(b);
  EXPECT_TRUE(log->Contains("\"a\" cannot move under itself"));
  EXPECT_EQ(a.Parent(), &Root());
  EXPECT_EQ(b.Parent(), &a);
}

TEST_F(UiView, ActiveInHierarchyFollowsEveryAncestor) {
  ui::View& page = Root().AddChild("page");
  ui::View& panel = page.AddChild("panel");
  ui::View& button = panel.AddChild("button");
  // SetActive() changes only the view's own flag; the hierarchy answer combines it with the flags
  // of the ancestors, so page alone hides button here.
  page.SetActive(false);
  EXPECT_TRUE(button.ActiveSelf());
  EXPECT_FALSE(button.ActiveInHierarchy());
  button.SetActive(false);
  page.SetActive(true);
  EXPECT_TRUE(panel.ActiveInHierarchy());
  EXPECT_FALSE(button.ActiveInHierarchy());
  // Moving under an inactive parent makes a view inactive in hierarchy.
  ui::View& hidden = Root().AddChild("hidden");
  hidden.SetActive(false);
  panel.SetParent(hidden);
  EXPECT_FALSE(panel.ActiveInHierarchy());
}

TEST_F(UiView, SiblingOrderIsDrawingOrder) {
  ui::View& a = Root().AddChild("a");
  ui::View& b = Root().AddChild("b");
  ui::View& c = Root().AddChild("c");
  const auto order = [&] {
    std::string names;
    for (const auto& child : Root().Children()) names += child->Name();
    return names;
  };
  EXPECT_EQ(order(), "abc");
  a.SetAsLastSibling();
  EXPECT_EQ(order(), "bca");
  a.SetAsFirstSibling();
  EXPECT_EQ(order(), "abc");
  c.SetSiblingIndex(1);
  EXPECT_EQ(order(), "acb");
  EXPECT_EQ(b.SiblingIndex(), 2);
  // b is already last, and an index past the end leaves it there.
  b.SetSiblingIndex(99);
  EXPECT_EQ(b.SiblingIndex(), 2);
}

TEST_F(UiView, AnchoredPositionsMeasureFromAPointOfTheParent) {
  ui::View& header = Root().AddChild("header");
  header.SetAnchor({0.5f, 1.0f});  // top centre of the 720 x 1280 canvas
  header.SetAnchoredPosition({0, -50});
  // Local positions count from the canvas centre, so the top edge is at y = 640, and 640 - 50 =
  // 590.
  ExpectNear(header.LocalPosition(), {0, 590});
  ui::View& bar = Root().AddChild("bar");
  bar.SetAnchor({0, 0});
  bar.SetAnchoredPosition({24, 24});
  // The bottom left corner is (-360, -640); adding (24, 24) gives the expected point.
  ExpectNear(bar.Position(), {-336, -616});
  ExpectNear(bar.AnchoredPosition(), {24, 24});
}

TEST_F(UiView, RectangleHitTestFollowsRotationAndScale) {
  ui::View& bar = Root().AddChild("bar");
  bar.SetSize({200, 20});
  bar.SetRotation(90);
  // Turned by 90 degrees, the 200 x 20 bar covers x from -10 to 10 and y from -100 to 100.
  // Unturned, both answers would be the other way round.
  EXPECT_TRUE(bar.ContainsWorldPoint({0, 95}));
  EXPECT_FALSE(bar.ContainsWorldPoint({95, 0}));
  bar.SetScale(Vec2{1, 0});  // flattened to nothing
  // A zero scale has no inverse to bring the point back into local space, so even the centre must
  // count as a miss.
  EXPECT_FALSE(bar.ContainsWorldPoint({0, 0}));
}

TEST_F(UiView, EffectiveAlphaMultipliesDownTheTree) {
  ui::View& dialog = Root().AddChild("dialog");
  ui::View& text = dialog.AddChild("text");
  dialog.SetAlpha(0.5f);
  text.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(text.EffectiveAlpha(), 0.25f);
}

TEST_F(UiView, DestroyIsDeferredToTheEndOfTheFrame) {
  ui::View& popup = Root().AddChild("popup");
  popup.AddChild("txt");
  const ui::ViewRef ref = popup.Ref();
  popup.Destroy();
  EXPECT_EQ(Root().Find("popup"), &popup);
  EXPECT_TRUE(popup.IsDestroying());
  EXPECT_TRUE(popup.Find("txt")->IsDestroying());
  // Live() gives up a view as soon as it is marked for destruction, Get() only once it is gone.
  EXPECT_EQ(ref.Live(), nullptr);
  EXPECT_EQ(ref.Get(), &popup);
  // The tick deletes the subtree; popup dangles from here on, and only ref may still be asked.
  Frames(1);
  EXPECT_EQ(Root().Find("popup"), nullptr);
  EXPECT_EQ(ref.Get(), nullptr);
  const auto log = platform::LogCapture::Attach();
  Root().Destroy();  // the root belongs to the canvas: refused
  EXPECT_TRUE(log->Contains("Destroy() on \"Canvas\""));
  Frames(1);
  EXPECT_FALSE(Root().IsDestroying());
}

// Detach() moves ownership from the parent to the caller, so pooled still names the same object.
// Dropping owned before handing it back would delete the view.
TEST_F(UiView, DetachHandsTheSubtreeOver) {
  ui::View& pooled = Root().AddChild("pooled");
  std::unique_ptr<ui::View> owned = pooled.Detach();
  EXPECT_EQ(owned.get(), &pooled);
  EXPECT_EQ(pooled.Parent(), nullptr);
  EXPECT_EQ(Root().ChildCount(), 0u);
  ui::View& back = Root().AddChild(std::move(owned));
  EXPECT_EQ(back.Parent(), &Root());
}

}  // namespace
