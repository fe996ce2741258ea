/*
 * Checks the chapter menu from opening to closing over the sample stage table. The cleared stage
 * is recorded first, the menu then draws its chapter cells from it, and clicks on those cells
 * either raise a tip or open the chapter window. The fixture turns the cells into plain strings so
 * that one comparison covers names, level ranges and marks.
 */
#include "features/stages/StageWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageWindowFixture.h"
#include "data/tables/StageCsvData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/stages/CharpterElement.h"
#include "features/stages/CharpterWindow.h"
#include "features/stages/StageElement.h"

namespace stagetest {
namespace {

class ChapterMenuTest : public StageWindowTest {
 protected:
  StageWindow& Open() {
    auto* menu = dynamic_cast<StageWindow*>(Manager().OpenWindow(WindowID::StageWindow, {}));
    if (!menu) throw std::runtime_error("the chapter menu did not open");
    return *menu;
  }
  // Each shown chapter as "name level-range", with " locked" and " new" for its marks.
  static std::vector<std::string> Chapters(const StageWindow& menu) {
    std::vector<std::string> chapters;
    // Null handles and cells switched off are skipped, so the result holds only chapters on show,
    // in list order.
    for (const auto& handle : menu.listStage) {
      const StageElement* cell = handle.Get();
      if (!cell || !cell->GetGameObject().ActiveSelf()) continue;
      chapters.push_back(cell->Name->GetText() + " " + cell->level->GetText() +
                         (cell->Lock->ActiveSelf() ? " locked" : "") + (cell->New->ActiveSelf() ? " new" : ""));
    }
    return chapters;
  }
};

TEST_F(ChapterMenuTest, ListsTheChaptersWithTheirLevelsAndLocksAndOpensOnlyUnlockedOnes) {
  // With stage 1005 cleared, chapter 2 is unlocked and marked new while chapter 3 stays locked,
  // which gives one cell for each kind of click.
  Cleared(1005);
  StageWindow& menu = Open();
  EXPECT_EQ(Chapters(menu), (std::vector<std::string>{"第一章 幽暗森林 等级1-5", "第二章 烈日沙漠 等级11-15 new",
                                                      "第三章 冰封雪原 等级21-25 locked"}));

  // The locked chapter is clicked first: once chapter 2 has opened the chapter window, its absence
  // could no longer be checked.
  menu.listStage[2]->btnClick->OnClick().Invoke();
  EXPECT_EQ(Tips(), std::vector<std::string>{"章节尚未解锁"});
  EXPECT_EQ(Manager().GetWindow(WindowID::CharpterWindow), nullptr);

  menu.listStage[1]->btnClick->OnClick().Invoke();
  auto* chapter = dynamic_cast<CharpterWindow*>(Manager().GetWindow(WindowID::CharpterWindow));
  ASSERT_NE(chapter, nullptr);
  EXPECT_TRUE(chapter->IsActive);
  ASSERT_FALSE(chapter->listCharpter.empty());
  EXPECT_EQ(chapter->stageName->GetText(), "第二章 烈日沙漠");
  EXPECT_EQ(chapter->listCharpter[0]->StageCsv->Id, 1011);

  // Closing the menu shows the top bar's main buttons again.
  Manager().CloseWindow(WindowID::StageWindow);
  const auto bars = OpensOf(WindowID::MainTitleWindow);
  // The size is asserted, not merely expected, because the next line reads the first element.
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(std::any_cast<int32_t>(bars[0].at(0)), 1);
}

}  // namespace
}  // namespace stagetest
