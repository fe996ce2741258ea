// The lists laid out for the 1334-unit reference canvas take up what a
// taller screen adds: every window with such a list, opened on a tall
// screen, has it that much higher than its template says.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "ui/EveryWindowFixture.h"

namespace {

using ui_testing::EveryWindowTest;
using ui_testing::WindowOpening;

// The height the window's template gives the node at the path below its
// root; nothing when the template lacks it.
std::optional<float> TemplateHeight(WindowID id, const std::string& path) {
  std::ifstream file(std::string(CLIENT_SOURCE_DIR) + "/resources/UI/Window/p_" + std::string(WindowIDName(id)) +
                     ".json");
  if (!file) return std::nullopt;
  const nlohmann::json root = nlohmann::json::parse(file, nullptr, false);
  const nlohmann::json* node = &root;
  std::stringstream steps(path);
  for (std::string step; std::getline(steps, step, '/');) {
    const nlohmann::json* next = nullptr;
    const auto children = node->find("children");
    if (children == node->end()) return std::nullopt;
    for (const auto& child : *children) {
      if (child.value("name", "") == step) next = &child;
    }
    if (!next) return std::nullopt;
    node = next;
  }
  const auto rect = node->find("rect");
  if (rect == node->end() || !rect->contains("sizeDelta")) return 0.0f;
  return (*rect)["sizeDelta"][1].get<float>();
}

TEST_F(EveryWindowTest, EveryGrowingListTakesUpTheHeightATallScreenAdds) {
  struct Case {
    WindowID id;
    std::vector<std::string> lists;
  };
  const Case cases[] = {
      {WindowID::BagWindow, {"Center/List"}},
      {WindowID::SynthetiseWindow, {"Center/List"}},
      {WindowID::SmeltWindow, {"Center/Detail"}},
      {WindowID::ExchangeWindow, {"Center/List"}},
      {WindowID::StageWindow, {"Center/Scroll View"}},
      {WindowID::InstanceWindow, {"Center/Scroll View"}},
      {WindowID::BossWindow, {"Center/DemonList", "Center/SpreadList"}},
      {WindowID::RechargeWindow, {"Center/List"}},
      {WindowID::AchievementWindow, {"Center/ListAchievement", "Center/ListTitle"}},
      {WindowID::TaskWindow, {"Center/List"}},
      {WindowID::ShopWindow, {"Center/List"}},
      {WindowID::RankWindow, {"Center/Rank"}},
      {WindowID::DeifyWindow, {"listRect"}},
      {WindowID::SkillWindow, {"Center/List"}},
      {WindowID::HandbookWindow, {"Center/List"}},
      {WindowID::PetWindow, {"Center/List"}},
  };
  constexpr float kExtra = 200;
  for (const Case& c : cases) {
    // What the canvas measures on a tall screen (it measured this one at its start).
    Manager().XBgSize = {750, 1334 + kExtra};
    const std::string name(WindowIDName(c.id));
    WindowOpening opening{name, c.id, {}, std::nullopt, nullptr};
    for (const WindowOpening& known : Openings()) {
      if (known.id == c.id && known.label == name) opening = known;
    }
    Window* window = Open(opening);
    ASSERT_NE(window, nullptr) << name;
    for (const std::string& path : c.lists) {
      const std::optional<float> designed = TemplateHeight(c.id, path);
      ASSERT_TRUE(designed) << name << " has no " << path;
      engine::Transform* node = window->GetTransform().Find(path);
      auto* rect = node ? dynamic_cast<engine::RectTransform*>(node) : nullptr;
      ASSERT_NE(rect, nullptr) << name << " " << path;
      EXPECT_FLOAT_EQ(rect->SizeDelta().y, *designed + kExtra) << name << " " << path;
    }
  }
}

}  // namespace
