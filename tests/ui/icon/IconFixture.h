#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "app/PathHelper.h"
#include "data/CsvCells.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/ItemSvrData.h"
#include "data/records/PetSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/ItemCsvData.h"
#include "data/tables/PetCsvData.h"
#include "data/tables/ShopCsvData.h"
#include "data/tables/SignInCsvData.h"
#include "data/tables/SkinCsvData.h"
#include "data/tables/SynthesisCsvData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/AudioClip.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/NullAudioDevice.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "platform/SettingsStore.h"
#include "support/StoreRows.h"
#include "ui/WindowFixture.h"
#include "ui/icon/PropElement.h"
#include "ui/icon/PropElementOwners.h"
#include "ui/icon/PropElementWindows.h"

namespace icon_testing {

inline std::string S(int32_t value) { return std::to_string(value); }

// Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string comes
// back. "Art/Atlas/main/ui_main_Grid01" gives "ui_main_Grid01".
inline std::string LastStep(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Every sprite path gives a placeholder picture named after its last step.
class PlaceholderSprites final : public engine::ResourceLoader {
 public:
  // No file is touched, so a path that exists nowhere still loads. A picture can therefore be
  // missing only when an atlas does not list its name.
  std::unique_ptr<engine::Resource> Load(const std::filesystem::path&, const std::string& path) override {
    return std::make_unique<engine::Sprite>(path, LastStep(path), std::filesystem::path(), 1, 1);
  }
};

// Every clip path gives a clip, so the recording audio device shows what played.
class AnyClips final : public engine::ResourceLoader {
 public:
  std::unique_ptr<engine::Resource> Load(const std::filesystem::path& root, const std::string& path) override {
    return std::make_unique<engine::AudioClip>(path, LastStep(path), root / path);
  }
};

class RecordingSender final : public INetSender {
 public:
  // Keeps the message id alone and drops the body, and reports success so that callers carry on as
  // if connected.
  bool Send(int32_t msgID, int32_t, std::span<const uint8_t>) override {
    sent.push_back(msgID);
    return true;
  }
  std::vector<int32_t> sent;
};

// The pointer form of any_cast gives null on a mismatch instead of throwing, so the types are
// tried in turn. The match is exact: a string literal stored as const char* ends up as "?". A
// piece with Id 9 of row 210001, level 80, quality 6 and strength 3 reads "piece 9 of 210001 lv80
// q6 +3".
inline std::string DescribeArg(const std::any& arg) {
  if (const auto* number = std::any_cast<int32_t>(&arg)) return S(*number);
  if (const auto* text = std::any_cast<std::string>(&arg)) return "\"" + *text + "\"";
  if (const auto* piece = std::any_cast<std::shared_ptr<EquipSvrData>>(&arg)) {
    if (!*piece) return "no piece";
    const EquipSvrData& p = **piece;
    return "piece " + S(p.Id) + " of " + S(p.EquipCsv ? p.EquipCsv->Id : 0) + " lv" + S(p.Level) + " q" +
           S(p.quality) + " +" + S(p.strengthLv);
  }
  if (const auto* pet = std::any_cast<std::shared_ptr<PetSvrData>>(&arg)) {
    if (!*pet) return "no pet";
    const PetSvrData& p = **pet;
    return "pet " + S(p.Id) + " of " + S(p.PetCsv ? p.PetCsv->Id : 0) + " lv" + S(p.Level) + " q" + S(p.Quality) +
           " fidelity" + S(p.iFidelityValue);
  }
  return "?";
}

// DescribeArg returns at least one character for any argument, so an empty text reliably means
// that no separator is needed yet.
inline std::string DescribeArgs(const WindowArgs& args) {
  std::string text;
  for (const std::any& arg : args) text += (text.empty() ? "" : ", ") + DescribeArg(arg);
  return text;
}

// Stands for every window the icon opens or calls: it writes each open, with
// its arguments, and each call of the cell interfaces into the journal. As
// the smelting window it takes at most five pieces.
class OwnerWindow : public Window,
                    public IEquipChooser,
                    public IMagicChooser,
                    public IPropTargetChooser,
                    public IDiamonSelector,
                    public ITreasureChooser {
 public:
  // The journal belongs to the fixture and must outlive the window. With null, Note does nothing.
  explicit OwnerWindow(std::vector<std::string>* journal) : journal_(journal) {}

  // The journal entry is the window's name followed by the arguments in brackets, so opening
  // without arguments ends in "()".
  void OnOpen(const WindowArgs& args) override {
    Window::OnOpen(args);
    Note("(" + DescribeArgs(args) + ")");
  }
  // Writes 0 when there is no cell or the cell holds no piece.
  void ShowChooseEquip(PropElement* choose) override {
    Note(".ShowChooseEquip(" + S(choose && choose->equipSvrData ? choose->equipSvrData->Id : 0) + ")");
  }
  // The call is noted before the decision, so a refused piece appears in the journal too.
  // Unticking returns false, just like a refusal. With five pieces chosen, any further tick is
  // refused, even for one already in the set. The piece must not be null.
  bool ChangeMagicSuccess(const std::shared_ptr<EquipSvrData>& equipSvr, bool choose) override {
    Note(".ChangeMagicSuccess(" + S(equipSvr->Id) + ", " + (choose ? "true" : "false") + ")");
    if (!choose) {
      chosen.erase(equipSvr->Id);
      return false;
    }
    if (chosen.size() >= 5) return false;
    chosen.insert(equipSvr->Id);
    return true;
  }
  // A shop row takes precedence over a synthesis row, and a cell with neither is noted as 0.
  void ChooseTarget(PropElement* propElement) override {
    const int32_t row = propElement->shopCsvData         ? propElement->shopCsvData->Id
                        : propElement->synthesisCsvData ? propElement->synthesisCsvData->Id
                                                        : 0;
    Note(".ChooseTarget(" + S(row) + ")");
  }
  void SelectDiamon(int32_t DiaId) override { Note(".SelectDiamon(" + S(DiaId) + ")"); }
  void ChooseTreasure(PropElement* propElement) override {
    Note(".ChooseTreasure(" + S(propElement->TreasureId) + ")");
  }

  // Ids of the ticked pieces. OnOpen does not clear them, so they carry over when the same window
  // is opened again.
  std::set<int32_t> chosen;

 private:
  // The name comes from windowID, so one class can stand for many windows and their entries stay
  // distinguishable.
  void Note(const std::string& entry) {
    if (journal_) journal_->push_back(std::string(WindowIDName(windowID)) + entry);
  }
  std::vector<std::string>* journal_;
};

using testsupport::AddRow;

// The values must keep the table's column order, with empty cells holding the places of fields the
// tests leave out.
inline const ItemCsvData* AddItem(int32_t id, int32_t quality, const std::string& resource) {
  return AddRow<ItemCsvData>(S(id) + ",item,1,2,0," + resource + "," + S(quality) + ",0,,99,,,,desc,");
}

// The last three parameters default to no level limit, no suit and position 1, and only position's
// default is not 0. They go into the row in a different order from the parameter list, position
// before quality and suitId last.
inline const EquipCsvData* AddEquip(int32_t id, const std::string& icon, int32_t level, int32_t equiptype,
                                    int32_t quality, int32_t lvlimit = 0, int32_t suitId = 0, int32_t position = 1) {
  return AddRow<EquipCsvData>(S(id) + ",piece," + icon + "," + S(level) + "," + S(equiptype) + "," + S(position) + "," +
                              S(quality) + ",,,,,,,," + S(lvlimit) + ",," + S(suitId));
}

// The sprite names of the test atlases.
inline const std::vector<std::string>& AtlasNames(const std::string& atlas) {
  // The lists are static, so the returned reference stays valid for the whole run. A name other
  // than "main", "equip" or "icon" gets the title list.
  static const std::vector<std::string> main{
      "ui_main_Grid01",     "ui_main_Grid02",     "ui_main_Grid03",     "ui_main_Grid04",     "ui_main_Grid05",
      "ui_main_Grid06",     "ui_main_Grid07",     "ui_main_GridNone01", "ui_main_GridSSS01", "ui_main_GridSSS02",
      "ui_main_GridSSS03", "ui_main_GridSSS04", "ui_main_GridSSS05"};
  static const std::vector<std::string> equip{"eq_helm", "eq_sword", "eq_suit", "eq_medal",
                                              "eq_free", "eq_vip",   "eq_last"};
  static const std::vector<std::string> icon{"it_coin", "it_gold",  "it_stone",  "it_box",   "it_gem",   "it_gems",
                                             "it_scroll", "pet_fox", "pet_owl", "skin_red", "skin_red2", "skin_blue"};
  static const std::vector<std::string> title{"tt_hero", "tt_sage"};
  if (atlas == "main") return main;
  if (atlas == "equip") return equip;
  if (atlas == "icon") return icon;
  return title;
}

// A picture's name, or "none".
inline std::string PictureOf(const engine::ui::Image* image) {
  const engine::Sprite* sprite = image ? image->GetSprite() : nullptr;
  return sprite ? sprite->Name() : "none";
}

// What a player sees on the cell, in one line: frame, picture, texts, stars,
// grade marks, gem slots and the marks shown.
inline std::string Describe(const PropElement& cell) {
  // ActiveSelf reads the object's own flag, so a mark counts as shown even when a parent is
  // hidden. A null object counts as hidden.
  auto shown = [](const engine::GameObject* object) { return object && object->ActiveSelf(); };
  std::string text = "frame=" + PictureOf(cell.Quality);
  text += shown(cell.Icon ? &cell.Icon->GetGameObject() : nullptr) ? " icon=" + PictureOf(cell.Icon) : " no-icon";
  text += " num='" + cell.rbTxt->GetText() + "'";
  // White is the normal colour and adds nothing. Quality colour 5 reads as " red", and any other
  // colour adds " colour?", so an unexpected tint makes the comparison fail.
  if (cell.rbTxt->GetColor() == GlobalData::QualityColor[5]) {
    text += " red";
  } else if (!(cell.rbTxt->GetColor() == engine::Color{1, 1, 1, 1})) {
    text += " colour?";
  }
  if (!cell.rtTxt->GetText().empty()) text += " str='" + cell.rtTxt->GetText() + "'";
  const auto stars = std::count_if(cell.listStars.begin(), cell.listStars.end(), shown);
  if (stars > 0) text += " stars=" + S(static_cast<int32_t>(stars));
  // Counts the grade marks shown and keeps the picture of the last one, so two marks showing
  // ui_main_GridSSS03 read "sss=2:ui_main_GridSSS03".
  int32_t marks = 0;
  std::string markPicture;
  for (const engine::ui::Image* mark : cell.listEquipS) {
    if (!shown(&mark->GetGameObject())) continue;
    ++marks;
    markPicture = PictureOf(mark);
  }
  if (marks > 0) text += " sss=" + S(marks) + ":" + markPicture;
  // Each slot gives one entry in list order: "-" when hidden, "open" when shown without a gem,
  // otherwise the gem's picture. The list is added only if at least one slot is shown, for example
  // "gems=[it_gem,open,-]".
  std::string gems;
  bool anyGem = false;
  for (const engine::GameObject* slot : cell.listGem) {
    std::string state = "-";
    if (shown(slot)) {
      anyGem = true;
      const engine::Transform* picture = slot->GetTransform().Find("imgGem");
      const bool withGem = picture && picture->GetGameObject().ActiveSelf();
      state = withGem ? PictureOf(picture->GetGameObject().GetComponent<engine::ui::Image>()) : "open";
    }
    gems += (gems.empty() ? "" : ",") + state;
  }
  if (anyGem) text += " gems=[" + gems + "]";
  if (shown(cell.Lock)) text += " lock";
  if (shown(cell.Unactivate)) text += " grey";
  if (shown(cell.Select)) text += " select";
  if (shown(cell.New)) text += " new";
  if (shown(cell.hadGot)) text += " got";
  if (shown(cell.hadDrop)) text += " drop";
  if (cell.suitEffect && cell.suitEffect->ActiveSelf()) text += " glow";
  // The tick is read from the checkmark's own active flag, so it reflects what is drawn and not a
  // stored choice.
  if (cell.smeltChoose && cell.smeltChoose->GetGameObject().ActiveSelf()) {
    const engine::Transform* check = cell.smeltChoose->GetTransform().Find("Background/Checkmark");
    text += check && check->GetGameObject().ActiveSelf() ? " smelt(ticked)" : " smelt";
  }
  return text;
}

// The UI framework with the item icon's resources: atlases of placeholder
// pictures, every sound clip, a small table world (items, equipment, pets,
// skins, titles), a logged-in player, a settings store for the seen marks,
// and a host window whose centre holds the cells.
class IconTest : public ui_testing::WindowTest {
 protected:
  // Has to agree with SetUp, which places EmailWindow in the Normal layer; NewCell looks the host
  // up by this path.
  static constexpr const char* kHostPath = "UIRoot/UIWin/Normal/p_EmailWindow/Center";

  IconTest() {
    // mkdtemp writes the generated name over the X's, so the pattern must be a writable array and
    // not a string literal. If it fails, folder_ stays empty.
    char pattern[] = "/tmp/icon-test-XXXXXX";
    if (::mkdtemp(pattern)) folder_ = pattern;
    PathHelper::SetPersistentFolderSource([root = (folder_ / "persistent").string()] { return root; });
    // Drops rows left in the shared store before this fixture's own rows go in; calling it after
    // AddWorld would wipe them.
    DataManager::ReleaseStore();
    // The loaders are set before the windows and cells are made, so their first picture or sound
    // already comes from the placeholders.
    engine_->Cache().SetLoader<engine::Sprite>(std::make_unique<PlaceholderSprites>());
    engine_->Cache().SetLoader<engine::AudioClip>(std::make_unique<AnyClips>());
    engine_->Components().Register("OwnerWindow", [this] { return std::make_unique<OwnerWindow>(&journal_); });
    for (const char* atlas : {"main", "equip", "icon", "title"}) AddAtlas(atlas);
    // Four heading rows come before the data. Sound 101 names the clip ui_Button01, the one
    // TapSounds counts.
    DataManager::FillCsvData("SoundConfig", {"Id,Type,Num,resource", "int,int,int,string", "id,type,num,clip", "#",
                                             "101,2,1,ui_Button01"});
    AddWorld();
    // If the database cannot be opened, settings_ stays null and a null store is installed.
    auto opened = platform::SettingsStore::Open(folder_ / "settings.db");
    if (opened) settings_ = std::move(opened.Value());
    GlobalData::InstallStores(settings_.get(), nullptr);
    NetAPI::SetSender(&sender_);
  }

  ~IconTest() override {
    // The globals hold plain pointers to sender_ and to the settings store, so they are cleared
    // before those objects go away. The settings are released before the folder is deleted,
    // because the database lies inside it. The error_code form of remove_all keeps a failed
    // deletion from throwing out of the destructor.
    NetAPI::SetSender(nullptr);
    GlobalData::InstallStores(nullptr, nullptr);
    settings_.reset();
    DataManager::ReleaseStore();
    PathHelper::SetPersistentFolderSource(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  void SetUp() override {
    // The windows the taps reach exist before the host, which stays on top.
    for (WindowID id : {WindowID::BagPopupWindow, WindowID::EquipInfoWindow, WindowID::PetInfoWindow,
                        WindowID::SmeltWindow, WindowID::SynthetiseWindow, WindowID::ShopWindow,
                        WindowID::TipWindow, WindowID::TreasureHuntWindow, WindowID::PopupWindow,
                        WindowID::EmailWindow}) {
      // Each window gets a template here, but only those in ownerWindows_ are opened below. The
      // others are created when a tap first opens them.
      AddWindow(id, eWindowLayer::Normal, "OwnerWindow");
    }
    // A derived fixture can change ownerWindows_ in its constructor, since the list is read only
    // now. A failed ASSERT in SetUp also keeps the test body from running.
    for (WindowID id : ownerWindows_) ASSERT_NE(Manager().OpenWindow(id), nullptr);
    ASSERT_NE(Manager().OpenWindow(WindowID::EmailWindow), nullptr);
    // Drops the entries written by the openings above, so a test sees only what its own taps
    // caused.
    journal_.clear();
  }

  // A fresh cell from the element template, below the host window's centre
  // buttons, named "Cell<n>": five to a row, three rows, then over again.
  PropElement& NewCell() {
    const auto* source = engine::Resources::Load<engine::Template>(PropElement::kTemplatePath);
    EXPECT_NE(source, nullptr);
    engine::GameObject* host = engine::GameObject::Find(kHostPath);
    EXPECT_NE(host, nullptr);
    engine::GameObject& object = engine::Instantiate(*source, &host->GetTransform());
    object.SetName("Cell" + S(++cells_));
    // The first cell sits at (-260, -200). The seventh has place 6, column 1 of row 1, so it sits
    // at (-130, -330). The sixteenth returns to the first cell's spot, so a test with more than
    // fifteen cells has overlapping ones.
    const int place = (cells_ - 1) % 15;
    object.GetRectTransform()->SetAnchoredPosition(
        {static_cast<float>((place % 5) * 130 - 260), static_cast<float>(-200 - (place / 5) * 130)});
    auto* cell = object.GetComponent<PropElement>();
    EXPECT_NE(cell, nullptr);
    return *cell;
  }
  // Built from the cell's current name, so it holds as long as the cell stays directly under the
  // host. The running number in the name keeps paths unique even where cells overlap.
  [[nodiscard]] std::string PathOf(const PropElement& cell) const {
    return std::string(kHostPath) + "/" + cell.GetGameObject().Name();
  }

  // The cast is unchecked and relies on the test engine having been set up with the null device.
  [[nodiscard]] engine::NullAudioDevice& Audio() const {
    return static_cast<engine::NullAudioDevice&>(engine_->GetAudio());
  }
  // Counts over the device's whole history, so a test that taps several times has to compare
  // totals or differences.
  [[nodiscard]] size_t TapSounds() const {
    return static_cast<size_t>(std::count_if(Audio().History().begin(), Audio().History().end(), [](const auto& played) {
      return played.clipPath == "Sound/UI/ui_Button01";
    }));
  }

  // Refers to the record in the data store, so changes reach the cells directly. It must not be
  // used once the user table has been removed.
  UserInfoData& User() { return *user_; }

  // A piece of the table row with the fields the cells read.
  static EquipSvrData Piece(int32_t id, int32_t csvId, int32_t level, int32_t quality) {
    // The row pointer is filled in by hand, so row 210001 must exist before a piece of it is made.
    // Level and quality are the piece's own and may differ from the row's.
    EquipSvrData piece;
    piece.Id = id;
    piece.CsvId = csvId;
    piece.EquipCsv = DataManager::Get<EquipCsvData>(RecordKey::Int(csvId));
    piece.Level = level;
    piece.quality = quality;
    return piece;
  }
  static ItemSvrData Stack(int32_t id, int32_t csvId, int32_t count) {
    ItemSvrData stack;
    stack.Id = id;
    stack.CsvId = csvId;
    stack.ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(csvId));
    stack.Count = count;
    return stack;
  }

  // Outlives the destructor's body, which detaches it from NetAPI first.
  RecordingSender sender_;
  // The windows whose interfaces the taps call, made before each test.
  std::vector<WindowID> ownerWindows_{WindowID::BagPopupWindow,   WindowID::EquipInfoWindow, WindowID::SmeltWindow,
                                      WindowID::SynthetiseWindow, WindowID::ShopWindow,
                                      WindowID::TreasureHuntWindow};

 private:
  void AddAtlas(const std::string& atlas) {
    std::string paths;
    std::string names;
    // Both lists are built in the same pass, so entry n of the paths belongs to entry n of the
    // names. For "icon" the first pair is "Art/Atlas/icon/it_coin" and "it_coin".
    for (const std::string& name : AtlasNames(atlas)) {
      paths += std::string(paths.empty() ? "" : ", ") + "\"Art/Atlas/" + atlas + "/" + name + "\"";
      names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
    }
    AddTemplate("Art/Atlas/" + atlas, R"({ "name": ")" + atlas + R"(", "components": [ { "type": "SpriteMap", "spriteList": [)" +
                                           paths + R"(], "list": [)" + names + "] } ] }");
  }

  // Ids fall into one block per kind: items from 100001, equipment from 200000, pets from 300000,
  // skins from 400000 and titles from 500000. Rows such as 199999 and 200000 sit on either side of
  // a border, so a wrong range check would show the wrong kind of icon.
  void AddWorld() {
    AddItem(100001, 1, "it_coin");
    AddItem(100002, 2, "it_gold");
    AddItem(100003, 3, "it_stone");
    AddItem(199999, 4, "it_box");
    AddItem(110001, 5, "it_gem");
    AddItem(120001, 4, "it_scroll");
    // No atlas lists it_nothere, so this item covers the case of a missing picture.
    AddItem(130001, 2, "it_nothere");
    AddEquip(200000, "eq_helm", 10, 1, 2);
    // Level 80 lies above the player's 60, while the other pieces are at or below it.
    AddEquip(210001, "eq_sword", 80, 1, 6);
    // The only piece with a suit, number 7.
    AddEquip(210002, "eq_suit", 40, 1, 3, 0, 7);
    AddEquip(210003, "eq_medal", 30, 3, 4);
    AddEquip(210004, "eq_free", 50, 1, 5, 1);
    AddEquip(210005, "eq_vip", 60, 2, 5, 0, 0, 9);
    AddEquip(299999, "eq_last", 20, 1, 4);
    AddRow<PetCsvData>("300000,fox,res,pet_fox,4,1|1,0,0,0,,0,0,0,0");
    AddRow<PetCsvData>("399999,owl,res,pet_owl,5,1|1,0,0,0,,0,0,0,0");
    // Skin 400000 has two rows that differ in the third cell and the picture, so a lookup by skin
    // id alone cannot tell them apart.
    AddRow<SkinCsvData>("1,400000,1,red,res,skin_red,,,,,dres,drop");
    AddRow<SkinCsvData>("2,400000,2,red,res,skin_red2,,,,,dres,drop");
    AddRow<SkinCsvData>("3,499999,1,blue,res,skin_blue,,,,,dres,drop");
    AddRow<TitleCsvData>("500000,hero,1,5,,tt_hero,desc");
    AddRow<TitleCsvData>("500001,sage,1,3,,tt_sage,desc");
    auto user = std::make_shared<UserInfoData>();
    user->userId = 7;
    user->level = 60;
    // Taken before the move, which leaves the local pointer empty.
    user_ = user.get();
    DataManager::AddOrUpdateSvrData(std::move(user));
  }

  std::filesystem::path folder_;
  std::unique_ptr<platform::SettingsStore> settings_;
  UserInfoData* user_ = nullptr;
  // Counts up for the fixture's whole life and is never reset, which keeps the cell names
  // distinct.
  int cells_ = 0;
};

}  // namespace icon_testing
