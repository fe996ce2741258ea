/*
 * Tests the pet cell by itself, apart from the real windows that use it. Cells are made from the
 * element template below a host window, shown in one of their modes, then read back as short texts
 * or tapped. A tap ends either in a recording window, which writes to journal_, or in a request,
 * which requests_ keeps. The marks and the remove button depend on the stored PetTeamData, so the
 * tests change or remove that record to reach the other cases.
 */
#include "features/pets/PetElement.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/tables/MonsterCsvData.h"
#include "data/tables/PetCsvData.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/NullAudioDevice.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/pets/PetClasses.h"
#include "features/pets/PetElementOwners.h"
#include "net/NetAPI.h"
#include "proto/client/Pet.pb.h"
#include "support/RequestsByType.h"
#include "support/StoreRows.h"
#include "ui/WindowFixture.h"
#include "ui/icon/IconFixture.h"

namespace {

namespace pb = com::halcyon::protomsg;
using icon_testing::PictureOf;

// The names tell each pet's place in the teams set up by the fixture. Own uses the id as the level
// too, so pet 15 is written as lv15.
constexpr int32_t kMain = 11;
constexpr int32_t kAssistant = 12;
constexpr int32_t kExplorer = 13;
constexpr int32_t kBoth = 14;
constexpr int32_t kLoose = 15;

// Stands for the pet window, the development window and the pet detail
// popup: writes each open (with the pet it got) and each cell call.
class PetOwnerWindow : public Window, public IPetChooser, public IPetDevelop {
 public:
  // The journal is borrowed and must outlive the window. A null journal is allowed and turns the
  // notes off.
  explicit PetOwnerWindow(std::vector<std::string>* journal) : journal_(journal) {}

  // Writes a pet's values rather than only its id, because the preview pet made from a table row
  // can be checked in no other way. Opened without a pet, it notes empty brackets.
  void OnOpen(const WindowArgs& args) override {
    Window::OnOpen(args);
    std::string opened = "(";
    for (const std::any& arg : args) {
      // The pointer form of any_cast gives null for an argument of another type, so such arguments
      // are skipped instead of throwing.
      const auto* pet = std::any_cast<std::shared_ptr<PetSvrData>>(&arg);
      if (pet && *pet) {
        const PetSvrData& p = **pet;
        opened += "pet " + std::to_string(p.Id) + " lv" + std::to_string(p.Level) + " q" + std::to_string(p.Quality) +
                  " loyalty" + std::to_string(p.iFidelityValue) + " growth" + std::to_string(p.GrowthVal) + " star" +
                  std::to_string(p.Star);
      }
    }
    Note(opened + ")");
  }
  // Notes whether the cell is already selected at the moment of the call, which pins the order:
  // the cell marks itself first and calls its window second.
  void ChooseTarget(PetElement* cell, const std::shared_ptr<PetSvrData>& pet) override {
    Note(".ChooseTarget(" + std::to_string(pet ? pet->Id : 0) + ", selected " +
         (cell && cell->Select->ActiveSelf() ? "yes" : "no") + ")");
  }
  void ChoosePet(const std::shared_ptr<PetSvrData>& pet) override {
    Note(".ChoosePet(" + std::to_string(pet ? pet->Id : 0) + ")");
  }
  void ClearSmeltSwallowChoose() override { Note(".ClearSmeltSwallowChoose()"); }
  void SetChoosePos(int32_t pos) override { Note(".choosePos=" + std::to_string(pos)); }
  void ShowPetbag() override { Note(".ShowPetbag()"); }

 private:
  // One class plays three windows, so the window's name goes in front to tell which of them was
  // called, as in PetDevelopWindow.ChoosePet(12).
  void Note(const std::string& entry) {
    if (journal_) journal_->push_back(std::string(WindowIDName(windowID)) + entry);
  }
  std::vector<std::string>* journal_;
};

// Cells from the element template under a host window, with atlases of
// placeholder pictures, every sound clip, the pet windows the taps reach as
// recorders, pets 11 (the main fighting pet), 12 (a fight assistant at
// position 2), 13 (an adventurer), 14 (in both teams, assisting at 1) and
// 15 (in no team), and the requests recorded.
class PetElementTest : public ui_testing::WindowTest {
 protected:
  static constexpr const char* kHostPath = "UIRoot/UIWin/Normal/p_EmailWindow/Center";

  PetElementTest() {
    // Records are kept in a global store, so it is emptied before the fixture fills it and again
    // when it is destroyed.
    DataManager::ReleaseStore();
    RegisterPetClasses(engine_->Components());
    engine_->Cache().SetLoader<engine::Sprite>(std::make_unique<icon_testing::PlaceholderSprites>());
    engine_->Cache().SetLoader<engine::AudioClip>(std::make_unique<icon_testing::AnyClips>());
    // The factory hands out a pointer to the fixture's journal, so every window it makes writes
    // into the same list.
    engine_->Components().Register("PetOwnerWindow", [this] { return std::make_unique<PetOwnerWindow>(&journal_); });
    // The Grid pictures are the frames of the qualities under test, the GridPet ones the marks for
    // main, assistant and adventurer.
    AddAtlas("main", {"ui_main_Grid01", "ui_main_Grid03", "ui_main_Grid05", "ui_main_Grid06", "ui_main_GridPet01",
                      "ui_main_GridPet02", "ui_main_GridPet03"});
    AddAtlas("icon", {"pet_fox", "pet_owl", "wolf"});
    // The pet rows come before the pets, because Own looks its row up while it builds the record.
    testsupport::AddRow<PetCsvData>("300001,fox,res,pet_fox,3,1|1,0,0,0,,0,0,0,0");
    testsupport::AddRow<PetCsvData>("300002,owl,res,pet_owl,6,1|1,0,0,0,,0,0,0,0");
    testsupport::AddRow<MonsterCsvData>("10101,狼,wolf,m,ms,1,1,1,5,1,23,1|1,1001,0|0");
    // The first list is the table's heading, the second its rows: sound 101 is the ordinary button
    // click, 123 the one for taking a pet off a team.
    DataManager::FillCsvData("SoundConfig", {"Id,Type,Num,resource", "int,int,int,string", "id,type,num,clip", "#",
                                             "101,2,1,ui_Button01", "123,2,1,ui_PetDown"});
    for (const int32_t id : {kMain, kAssistant, kExplorer, kBoth, kLoose}) Own(id);
    auto team = std::make_shared<PetTeamData>();
    // A zero stands for an empty position. Pet 14 is in both maps, so its mark shows which team
    // wins.
    team->dicFightTeam = {{0, kMain}, {1, kBoth}, {2, kAssistant}, {3, 0}, {4, 0}};
    team->dicAdventureTeam = {{1, kExplorer}, {2, kBoth}, {3, 0}, {4, 0}};
    DataManager::AddOrUpdateSvrData(team);
    NetAPI::SetSender(&requests_);
  }
  // The sender is a global pointer to requests_, so it is cleared before that member goes away.
  ~PetElementTest() override {
    NetAPI::SetSender(nullptr);
    DataManager::ReleaseStore();
  }

  // The pet window and the development window are open in advance, as taps call into them. The
  // detail popup is only registered, so an entry for it can come only from a tap.
  void SetUp() override {
    for (WindowID id : {WindowID::PetWindow, WindowID::PetDevelopWindow, WindowID::PetInfoWindow}) {
      AddWindow(id, eWindowLayer::Normal, "PetOwnerWindow");
    }
    AddWindow(WindowID::EmailWindow);
    for (WindowID id : {WindowID::PetWindow, WindowID::PetDevelopWindow}) ASSERT_NE(Manager().OpenWindow(id), nullptr);
    ASSERT_NE(Manager().OpenWindow(WindowID::EmailWindow), nullptr);
    // Drops the entries written by the opens above, so each test starts with an empty journal.
    journal_.clear();
  }

  // The returned reference stays valid because the store keeps the pet alive, so tests may go on
  // changing it after the call.
  static PetSvrData& Own(int32_t id, int32_t csvId = 300001) {
    auto pet = std::make_shared<PetSvrData>();
    pet->Id = id;
    pet->PetCsv = DataManager::Get<PetCsvData>(RecordKey::Int(csvId));
    pet->Level = id;
    pet->Quality = 3;
    DataManager::AddOrUpdateSvrData(pet);
    return *pet;
  }
  static const PetSvrData* Pet(int32_t id) { return DataManager::Get<PetSvrData>(RecordKey::Int(id)); }

  // Each cell gets a name with a new number, since taps find their target by path. The checks are
  // EXPECTs because the function returns a reference.
  PetElement& NewCell() {
    const auto* source = engine::Resources::Load<engine::Template>(PetElement::kTemplatePath);
    EXPECT_NE(source, nullptr);
    engine::GameObject& object = engine::Instantiate(*source, &engine::GameObject::Find(kHostPath)->GetTransform());
    object.SetName("Cell" + std::to_string(++cells_));
    // Spreads cells over four columns: the first sits at -70, then 70, 210 and -210, and the fifth
    // takes the place of the first again.
    object.GetRectTransform()->SetAnchoredPosition({static_cast<float>((cells_ % 4) * 140 - 210), -150});
    auto* cell = object.GetComponent<PetElement>();
    EXPECT_NE(cell, nullptr);
    // An empty list of missing bindings means that the template has every object the cell's fields
    // ask for.
    EXPECT_EQ(ui_testing::DescribeBindings(cell->Binder().Missing()), "");
    return *cell;
  }
  // An empty part taps the cell itself, otherwise the object at that path below it. Frames run on
  // both sides, so the tap meets a current screen and its effects are done on return.
  void TapCell(const PetElement& cell, const std::string& part = "") {
    StepFrames();
    const std::string path = std::string(kHostPath) + "/" + cell.GetGameObject().Name() + (part.empty() ? "" : "/" + part);
    ASSERT_TRUE(input_->Tap(path)) << path;
    StepFrames();
  }

  // The team mark a player sees: "main", "assist", "adventure" or "-".
  static std::string Mark(const PetElement& cell) {
    if (!cell.Pos->ActiveSelf()) return "-";
    const std::string picture = PictureOf(cell.imgPos);
    if (picture == "ui_main_GridPet01") return "main";
    if (picture == "ui_main_GridPet02") return "assist";
    if (picture == "ui_main_GridPet03") return "adventure";
    // A picture that is none of the three marks comes back by its own name, which makes a failed
    // comparison readable.
    return picture;
  }
  // Frame, picture, stars lit, level, lock and the remove button.
  static std::string Look(const PetElement& cell) {
    // A hidden star row reads as no-stars and a visible one with none lit as stars=0, so the two
    // stay apart. The level is quoted to make an empty text visible.
    std::string text = "frame=" + PictureOf(cell.Quality);
    text += cell.Icon->GetGameObject().ActiveSelf() ? " icon=" + PictureOf(cell.Icon) : " no-icon";
    int stars = 0;
    for (const engine::GameObject* star : cell.listStar) stars += star->ActiveSelf() ? 1 : 0;
    text += cell.Star->ActiveSelf() ? " stars=" + std::to_string(stars) : " no-stars";
    text += " lv='" + cell.Level->GetText() + "'";
    if (cell.Lock->ActiveSelf()) text += " lock";
    if (cell.Select->ActiveSelf()) text += " select";
    if (cell.btnDel->GetGameObject().ActiveSelf()) text += " del";
    return text;
  }
  // Cells are shown again and again; a count above one would mean that an earlier mode's listener
  // was still there and one tap did two things.
  [[nodiscard]] static size_t TapListeners(PetElement& cell) {
    return cell.GetGameObject().GetComponent<engine::ui::Button>()->OnClick().ListenerCount();
  }
  // The sound effects played so far, by clip name.
  [[nodiscard]] std::vector<std::string> Sounds() const {
    std::vector<std::string> sounds;
    // The cast relies on the test engine running with the null device, which plays nothing but
    // keeps a history.
    for (const auto& played : static_cast<engine::NullAudioDevice&>(engine_->GetAudio()).History()) {
      sounds.push_back(icon_testing::LastStep(played.clipPath));
    }
    return sounds;
  }

  testsupport::RequestsByType requests_;

 private:
  // Builds the atlas as a JSON template with two lists in the same order, paths and names; wolf in
  // icon becomes Art/Atlas/icon/wolf and wolf. Names are pasted in without escaping, so they must
  // not hold quotes.
  void AddAtlas(const std::string& atlas, const std::vector<std::string>& names) {
    std::string paths;
    std::string list;
    for (const std::string& name : names) {
      paths += std::string(paths.empty() ? "" : ", ") + "\"Art/Atlas/" + atlas + "/" + name + "\"";
      list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
    }
    AddTemplate("Art/Atlas/" + atlas, R"({ "name": ")" + atlas +
                                           R"(", "components": [ { "type": "SpriteMap", "spriteList": [)" + paths +
                                           R"(], "list": [)" + list + "] } ] }");
  }
  int cells_ = 0;
};

TEST_F(PetElementTest, TheTeamMarkOfEachModeWithTheFightMarkWinning) {
  using Show = std::function<void(PetElement&, const PetSvrData*)>;
  struct Case {
    const char* mode;
    Show show;
    std::vector<std::string> marks;  // for pets 11, 12, 13, 14, 15
  };
  const std::vector<Case> cases = {
      {"ShowPetData", [](PetElement& c, const PetSvrData* p) { c.ShowPetData(p, 0); },
       {"main", "assist", "adventure", "assist", "-"}},
      {"ShowPetInfoData with marks", [](PetElement& c, const PetSvrData* p) { c.ShowPetInfoData(p, true); },
       {"main", "assist", "adventure", "assist", "-"}},
      {"ShowPetInfoData without", [](PetElement& c, const PetSvrData* p) { c.ShowPetInfoData(p, false); },
       {"-", "-", "-", "-", "-"}},
      {"ShowDevelopBag", [](PetElement& c, const PetSvrData* p) { c.ShowDevelopBag(p); },
       {"main", "assist", "adventure", "assist", "-"}},
      {"ShowDevelopMain: the fight team only", [](PetElement& c, const PetSvrData* p) { c.ShowDevelopMain(p); },
       {"main", "assist", "-", "assist", "-"}},
      {"ShowMaterialPet: none", [](PetElement& c, const PetSvrData* p) { c.ShowMaterialPet(p); },
       {"-", "-", "-", "-", "-"}},
      {"ShowRankDetailPet at 0: by the slot, not the own teams",
       [](PetElement& c, const PetSvrData* p) { c.ShowRankDetailPet(p, 0); },
       {"main", "main", "main", "main", "main"}},
      {"ShowRankDetailPet at 3", [](PetElement& c, const PetSvrData* p) { c.ShowRankDetailPet(p, 3); },
       {"assist", "assist", "assist", "assist", "assist"}},
      {"ShowDevelopAssis fight team at 0", [](PetElement& c, const PetSvrData* p) { c.ShowDevelopAssis(p, 0, 5); },
       {"main", "main", "main", "main", "main"}},
      {"ShowDevelopAssis battle screen at 2", [](PetElement& c, const PetSvrData* p) { c.ShowDevelopAssis(p, 2, 0); },
       {"assist", "assist", "assist", "assist", "assist"}},
      {"ShowDevelopAssis adventure team", [](PetElement& c, const PetSvrData* p) { c.ShowDevelopAssis(p, 1, 6); },
       {"adventure", "adventure", "adventure", "adventure", "adventure"}},
  };
  // One cell goes through every mode and pet in turn, so a mark left over from the previous call
  // would show up as a wrong entry.
  PetElement& cell = NewCell();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::vector<std::string> marks;
    for (const int32_t id : {kMain, kAssistant, kExplorer, kBoth, kLoose}) {
      c.show(cell, Pet(id));
      marks.push_back(Mark(cell));
    }
    EXPECT_EQ(marks, c.marks);
  }
  // Modes that look the pet up in the own teams lose their mark without the record, while the rank
  // cell goes by its slot number and keeps it.
  static_cast<void>(DataManager::RemoveTable<PetTeamData>());
  cell.ShowPetData(Pet(kMain), 0);
  EXPECT_EQ(Mark(cell), "-") << "without the team record";
  cell.ShowRankDetailPet(Pet(kMain), 0);
  EXPECT_EQ(Mark(cell), "main");
}

TEST_F(PetElementTest, FramesStarsLevelAndLockOfEachKindOfCell) {
  PetSvrData& pet = Own(20, 300002);
  // Differs from the 6 in the pet's table row, so the frame Grid05 proves that the pet's own
  // quality is used.
  pet.Quality = 5;
  pet.Star = 3;
  pet.Level = 17;
  pet.isLock = true;
  PetSvrData& plain = Own(21, 300001);
  // More stars than the six the cell has, so lighting them must stop at the last one.
  plain.Star = 9;
  struct Case {
    const char* what;
    std::function<void(PetElement&)> show;
    std::string look;
  };
  const std::vector<Case> cases = {
      {"a quality 5 pet with 3 stars; the selection left as it was",
       [&](PetElement& c) { c.ShowPetInfoData(&pet, false); },
       "frame=ui_main_Grid05 icon=pet_owl stars=3 lv='等级17' lock select"},
      {"stars beyond six light all six", [&](PetElement& c) { c.ShowDevelopBag(&plain); },
       "frame=ui_main_Grid03 icon=pet_fox stars=6 lv='等级21' select"},
      {"the bag cell clears the selection", [&](PetElement& c) { c.ShowPetData(&plain, 1); },
       "frame=ui_main_Grid03 icon=pet_fox stars=6 lv='等级21'"},
      {"no pet", [](PetElement& c) { c.ShowPetInfoData(nullptr, true); },
       "frame=ui_main_Grid01 no-icon no-stars lv=''"},
      {"a table row", [](PetElement& c) { c.ShowPetCsv(DataManager::Get<PetCsvData>(RecordKey::Int(300002))); },
       "frame=ui_main_Grid06 icon=pet_owl stars=0 lv='等级1'"},
      {"no table row", [](PetElement& c) { c.ShowPetCsv(nullptr); }, "frame=ui_main_Grid01 no-icon no-stars lv=''"},
      {"a bare picture", [](PetElement& c) { c.ShowIcon("pet_fox", 5); },
       "frame=ui_main_Grid05 icon=pet_fox no-stars lv=''"},
      {"a monster", [](PetElement& c) { c.ShowMonsterIcon(10101); }, "frame=ui_main_Grid05 icon=wolf no-stars lv='等级23'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new cell for each case, always brought to the same full state first, so anything a mode
    // fails to clear appears in its text.
    PetElement& cell = NewCell();
    cell.ShowPetData(&pet, 0);  // a cell that showed a locked, starred, selected pet before
    cell.SetSelect(true);
    c.show(cell);
    EXPECT_EQ(Look(cell), c.look);
  }
  PetElement& cell = NewCell();
  cell.ShowIcon("pet_owl", 6);
  // 99999 has no table row. The frame and picture of the ShowIcon call stay, so the row is looked
  // up before anything is drawn.
  cell.ShowMonsterIcon(99999);
  EXPECT_EQ(Look(cell), "frame=ui_main_Grid06 icon=pet_owl no-stars lv=''") << "an unknown monster changes nothing more";
}

TEST_F(PetElementTest, EachModeTapsWhereItsWindowExpects) {
  struct Case {
    const char* what;
    std::function<void(PetElement&)> show;
    std::string part;
    std::vector<std::string> journal;
  };
  const std::vector<Case> cases = {
      {"bag cell: selected, then the pet window's choice", [](PetElement& c) { c.ShowPetData(Pet(kMain), 4); }, "",
       {"PetWindow.ChooseTarget(11, selected yes)"}},
      {"development list", [](PetElement& c) { c.ShowDevelopBag(Pet(kAssistant)); }, "",
       {"PetDevelopWindow.ChoosePet(12)"}},
      {"material slot's remove button", [](PetElement& c) { c.ShowMaterialPet(Pet(kLoose)); }, "offset/btn_Del",
       {"PetDevelopWindow.ClearSmeltSwallowChoose()"}},
      {"fight-team main slot", [](PetElement& c) { c.ShowDevelopMain(Pet(kMain)); }, "",
       {"PetDevelopWindow.choosePos=0", "PetDevelopWindow.ShowPetbag()"}},
      {"another player's pet", [](PetElement& c) { c.ShowRankDetailPet(Pet(kLoose), 2); }, "",
       {"PetInfoWindow(pet 15 lv15 q3 loyalty0 growth0 star0)"}},
      {"a table row: the preview pet", [](PetElement& c) {
         // The table row is turned into a pet for the detail popup: quality 6 is the row's own,
         // while id 99999999, level 1, loyalty 100 and growth 1 are filled in by the cell.
         c.ShowPetCsv(DataManager::Get<PetCsvData>(RecordKey::Int(300002)));
       }, "", {"PetInfoWindow(pet 99999999 lv1 q6 loyalty100 growth1 star0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so the comparison covers exactly what one tap caused, in order.
    journal_.clear();
    PetElement& cell = NewCell();
    c.show(cell);
    TapCell(cell, c.part);
    EXPECT_EQ(journal_, c.journal);
  }
  EXPECT_TRUE(requests_.sent.empty());
  // One click sound for each tap, the material slot's remove button included; it does not use the
  // sound of the team remove button.
  EXPECT_EQ(Sounds(), std::vector<std::string>(cases.size(), "ui_Button01"));
}

TEST_F(PetElementTest, ACellWithNoPetKeepsNoTap) {
  PetElement& cell = NewCell();
  cell.ShowPetData(Pet(kMain), 0);
  // Showing a pet leaves exactly one listener, which gives the zeros below their meaning.
  ASSERT_EQ(TapListeners(cell), 1u);
  for (const auto& empty : std::vector<std::function<void()>>{[&] { cell.ShowPetData(nullptr, 1); },
                                                              [&] { cell.ShowDevelopBag(nullptr); },
                                                              [&] { cell.ShowRankDetailPet(nullptr, 0); },
                                                              [&] { cell.ShowPetCsv(nullptr); }}) {
    // Gives the cell a tap again before each empty call, so the zero comes from that call and not
    // from the one before.
    cell.ShowDevelopBag(Pet(kMain));
    empty();
    EXPECT_EQ(TapListeners(cell), 0u);
    TapCell(cell);
  }
  // The cell was last emptied, so as it was means no listener here.
  cell.ShowIcon("pet_fox", 3);
  EXPECT_EQ(TapListeners(cell), 0u) << "a bare picture leaves the cell's tap as it was";
  EXPECT_TRUE(journal_.empty());
}

// The remove button sends the whole team with the slot emptied; it is not on
// the battle screen, nor on the adventure team while an adventure runs.
TEST_F(PetElementTest, TheRemoveButtonSendsTheWholeTeamWithTheSlotAsZero) {
  PetTeamData& team = *DataManager::Get<PetTeamData>();
  // Positions 3 and 4 are left out of the map on purpose; the request still carries them, as
  // zeros.
  team.dicFightTeam = {{0, kMain}, {1, kAssistant}, {2, kExplorer}};

  PetElement& fight = NewCell();
  fight.ShowDevelopAssis(Pet(kExplorer), 2, PetElement::kFightTeam);
  TapCell(fight, "offset/btn_Del");
  ASSERT_EQ(requests_.Types(), (std::vector<std::string>{"CSPetFightTeam"}));
  const pb::PetFightPB sent = requests_.Body<pb::CSPetFightTeam>("CSPetFightTeam").petfightteam();
  EXPECT_EQ(std::vector<int32_t>({sent.imainpos(), sent.ipos1(), sent.ipos2(), sent.ipos3(), sent.ipos4()}),
            (std::vector<int32_t>{kMain, kAssistant, 0, 0, 0}));
  EXPECT_EQ(team.dicFightTeam.at(2), kExplorer) << "the reply changes the team, not the cell";

  PetElement& adventure = NewCell();
  // Slot 2 of the adventure team holds pet 14, so only pet 13 in slot 1 is left in the request.
  adventure.ShowDevelopAssis(Pet(kBoth), 2, PetElement::kAdventureTeam);
  TapCell(adventure, "offset/btn_Del");
  const auto sentAdventure = requests_.Body<pb::CSPetAdventureTeam>("CSPetAdventureTeam");
  EXPECT_EQ(std::vector<int32_t>({sentAdventure.ipos1id(), sentAdventure.ipos2id(), sentAdventure.ipos3id(),
                                  sentAdventure.ipos4id()}),
            (std::vector<int32_t>{kExplorer, 0, 0, 0}));
  EXPECT_EQ(journal_, std::vector<std::string>{}) << "nothing else is called";
  // Both taps play the sound of taking a pet off, not the usual click.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"ui_PetDown", "ui_PetDown"}));

  struct Case {
    int32_t winType;
    int64_t adventureStart;
    bool shown;
  };
  // A running adventure, marked by a start time other than zero, locks only the adventure team:
  // the fight team keeps its button at 1700000000, and the battle screen has none even at 0.
  for (const Case& c : {Case{PetElement::kBattleScreen, 0, false}, Case{PetElement::kAdventureTeam, 1700000000, false},
                        Case{PetElement::kAdventureTeam, 0, true}, Case{PetElement::kFightTeam, 1700000000, true}}) {
    SCOPED_TRACE("winType " + std::to_string(c.winType) + " adventure " + std::to_string(c.adventureStart));
    team.AdventureStartTime = c.adventureStart;
    fight.ShowDevelopAssis(Pet(kMain), 1, c.winType);
    EXPECT_EQ(fight.btnDel->GetGameObject().ActiveSelf(), c.shown);
  }
  // The last case above left the button showing, so it is this call without a pet that hides it.
  fight.ShowDevelopAssis(nullptr, 1, PetElement::kFightTeam);
  EXPECT_FALSE(fight.btnDel->GetGameObject().ActiveSelf()) << "an empty slot has nothing to remove";
}

}  // namespace
