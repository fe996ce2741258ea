// The marks an item icon lays over its picture, and the badge of a recharge
// offer, keep clear of what the picture itself shows: the sample art writes
// an item's name (or an offer's amount) along the top third of the picture,
// clear of the lower corner where a cell writes its count or level
// (tools/artgen). Every copy of the item icon in the templates lays its marks
// out as the item icon's own template does.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Destroy.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "ui/EveryWindowFixture.h"
#include "ui/icon/PropElement.h"

namespace ui_testing {
namespace {

// The marks of the item icon, below its "offset".
const std::vector<std::string> kItemIconMarks = {"txt_Got", "txt_Drop", "img_Change", "img_RedPoint", "img_Select"};

engine::Rect ItemIconBoxOf(const engine::GameObject& root, const std::string& path) {
  const engine::Transform* node = root.GetTransform().Find(path);
  EXPECT_NE(node, nullptr) << path;
  return node ? engine::ui::RectUtility::ScreenRect(*node->GetGameObject().GetRectTransform()) : engine::Rect{};
}

// The top third of a picture, where the sample art writes its name, with
// room below it: a mark pressed against the name reads as part of it.
engine::Rect ItemIconNameBandOf(const engine::Rect& picture) {
  constexpr float kRoom = 6;
  const float band = picture.height / 3 + kRoom;
  return {picture.x, picture.yMax() - band, picture.width, band};
}

bool ItemIconOverlap(const engine::Rect& a, const engine::Rect& b) {
  return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > 0.5f &&
         std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > 0.5f;
}

// The box of what a text draws, each line as high as its font.
engine::Rect ItemIconInkOf(const engine::GameObject& root, const std::string& path) {
  const engine::Transform* node = root.GetTransform().Find(path);
  const auto* text = node ? node->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
  EXPECT_NE(text, nullptr) << path;
  if (!text) return {};
  const auto lines = text->Lines();
  if (lines.empty()) return {};
  const engine::RectTransform& rect = *node->GetGameObject().GetRectTransform();
  const float half = static_cast<float>(text->FontSize()) / 2;
  const engine::ui::Text::Line& line = lines.front();
  const float middle = line.rect.y + line.rect.height / 2;
  const engine::Vector3 low = rect.TransformPoint({line.rect.x, middle - half, 0});
  const engine::Vector3 high = rect.TransformPoint({line.rect.xMax(), middle + half, 0});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

engine::GameObject& ItemIconMade(const char* path) {
  const auto* source = engine::Resources::Load<engine::Template>(path);
  if (!source) throw std::runtime_error(std::string("no template ") + path);
  return engine::Instantiate(*source);
}

TEST_F(EveryWindowTest, AnItemIconsMarksKeepClearOfItsPicturesNameAndOfItsLevel) {
  engine::GameObject& icon = ItemIconMade(PropElement::kTemplatePath);
  // The widest level a cell writes in its lower corner.
  icon.GetTransform().Find("offset/txt_Num")->GetGameObject().GetComponent<engine::ui::Text>()->SetText("等级100");
  const engine::Rect cell = engine::ui::RectUtility::ScreenRect(*icon.GetRectTransform());
  const engine::Rect name = ItemIconNameBandOf(ItemIconBoxOf(icon, "offset/img_Icon"));
  const engine::Rect level = ItemIconInkOf(icon, "offset/txt_Num");
  ASSERT_GT(level.width, 0);
  // The got and must-drop marks as they are drawn, the better mark as a box.
  for (const char* mark : {"offset/txt_Got", "offset/txt_Drop"}) {
    SCOPED_TRACE(mark);
    const engine::Rect ink = ItemIconInkOf(icon, mark);
    ASSERT_GT(ink.width, 0);
    EXPECT_FALSE(ItemIconOverlap(ink, name)) << "over the picture's name";
    EXPECT_FALSE(ItemIconOverlap(ink, level)) << "over the level";
  }
  // The must-drop mark also keeps clear of the middle of the picture, the
  // thing itself, which a player reads a boss's drops by.
  const engine::Rect picture = ItemIconBoxOf(icon, "offset/img_Icon");
  const engine::Rect middle{picture.x + picture.width / 4, picture.y + picture.height / 4, picture.width / 2,
                            picture.height / 2};
  EXPECT_FALSE(ItemIconOverlap(ItemIconInkOf(icon, "offset/txt_Drop"), middle)) << "must-drop mark over the picture";
  const engine::Rect better = ItemIconBoxOf(icon, "offset/img_Change");
  EXPECT_FALSE(ItemIconOverlap(better, name)) << "the better mark over the picture's name";
  EXPECT_FALSE(ItemIconOverlap(better, level)) << "the better mark over the level";
  for (const std::string& mark : kItemIconMarks) {
    const engine::Rect box = ItemIconBoxOf(icon, "offset/" + mark);
    EXPECT_TRUE(box.x >= cell.x - 0.5f && box.xMax() <= cell.xMax() + 0.5f && box.y >= cell.y - 0.5f &&
                box.yMax() <= cell.yMax() + 0.5f)
        << mark << " out of the cell";
  }
  engine::Destroy(icon);
}

TEST_F(EveryWindowTest, ARechargeOffersBadgeKeepsClearOfItsPicturesAmount) {
  engine::GameObject& offer = ItemIconMade("UI/Element/c_RechargeElement");
  const engine::Rect amount = ItemIconNameBandOf(ItemIconBoxOf(offer, "offset/IconRoot/imgIcon"));
  EXPECT_FALSE(ItemIconOverlap(ItemIconBoxOf(offer, "offset/Discount"), amount));
  EXPECT_FALSE(ItemIconOverlap(ItemIconBoxOf(offer, "offset/Discount"), ItemIconBoxOf(offer, "offset/Price")));
  engine::Destroy(offer);
}

// The copies of the item icon that windows and list rows hold place their
// marks where the item icon template places them.
TEST_F(EveryWindowTest, EveryCopyOfTheItemIconPlacesItsMarksAsTheTemplateDoes) {
  engine::GameObject& model = ItemIconMade(PropElement::kTemplatePath);
  const auto rectOf = [](const engine::GameObject& icon, const std::string& mark) {
    const engine::Transform* node = icon.GetTransform().Find("offset/" + mark);
    const engine::RectTransform* rect = node ? node->GetGameObject().GetRectTransform() : nullptr;
    if (!rect) return std::string("missing");
    const auto text = [](engine::Vector2 v) { return std::to_string(v.x) + "," + std::to_string(v.y); };
    return text(rect->AnchorMin()) + " " + text(rect->AnchorMax()) + " " + text(rect->Pivot()) + " " +
           text(rect->SizeDelta()) + " " + text(rect->AnchoredPosition());
  };
  std::vector<const engine::GameObject*> roots;
  std::vector<engine::GameObject*> made;
  for (const WindowOpening& opening : Openings()) {
    if (Window* window = Open(opening)) roots.push_back(&window->GetGameObject());
  }
  const std::filesystem::path folder = std::filesystem::path(CLIENT_SOURCE_DIR) / "resources" / "UI" / "Element";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json" || entry.path().stem() == "c_PropElement") continue;
    made.push_back(&ItemIconMade(("UI/Element/" + entry.path().stem().string()).c_str()));
    roots.push_back(made.back());
  }
  int copies = 0;
  for (const engine::GameObject* root : roots) {
    for (const PropElement* icon : root->GetComponentsInChildren<PropElement>(true)) {
      ++copies;
      for (const std::string& mark : kItemIconMarks) {
        EXPECT_EQ(rectOf(icon->GetGameObject(), mark), rectOf(model, mark))
            << root->Name() << ": " << icon->GetGameObject().Name() << "/offset/" << mark;
      }
    }
  }
  EXPECT_GT(copies, 20);
  for (engine::GameObject* object : made) engine::Destroy(*object);
  engine::Destroy(model);
}

}  // namespace
}  // namespace ui_testing
