/*
 * Draws one title row and makes it tappable only when the title is owned but not worn.
 * ShowTitleData binds the parts if needed, fills the picture and texts from the table row, and
 * takes the ownership state from TitleRules to choose the state object, the date and the listener.
 * A tap sends a request and changes nothing in the row itself.
 */
#include "features/equipment/TitleElement.h"

#include <string>

#include "assets/ResourceManager.h"
#include "data/DataHelperTime.h"
#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/TitleCsvData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/NetAPI.h"
#include "ui/windows/ControlSteps.h"

// The protected copy constructor copies only the Element part, so found_ is false in the clone and
// it looks up its own parts instead of sharing the original's.
std::unique_ptr<engine::Component> TitleElement::Clone() const {
  return std::unique_ptr<engine::Component>(new TitleElement(*this));
}

void TitleElement::OnCreate() {
  Element::OnCreate();
  FindParts();
}

// Also before the row was first active: a list may fill a row it just made.
void TitleElement::FindParts() {
  // Runs from OnCreate and from ShowTitleData, whichever comes first; the later call changes
  // nothing.
  if (found_) return;
  found_ = true;
  Icon = Bind<engine::ui::Image>("offset/img_Icon");
  Name = Bind<engine::ui::Text>("offset/txt_Name");
  Desc = Bind<engine::ui::Text>("offset/txt_SourceTitle/txt_SouceValue");
  for (std::size_t line = 0; line < listBuffAdd.size(); ++line) {
    listBuffAdd[line] = Bind<engine::ui::Text>("offset/grid_Attribute/txt_Attribute" + std::to_string(line + 1));
  }
  isEquip = BindObject("offset/State/Equip");
  Unget = BindObject("offset/State/Unget");
  Got = BindObject("offset/State/Got");
  getTime = Bind<engine::ui::Text>("offset/State/Got/txt_Time");
  getTime1 = Bind<engine::ui::Text>("offset/State/Equip/txt_Time");
  btnEquip = GetGameObject().GetComponent<engine::ui::Button>();
  // The whole row is the tap target, so the button sits on the row's own object and is added when
  // the template has none there.
  if (!btnEquip) btnEquip = &GetGameObject().AddComponent<engine::ui::Button>();
}

void TitleElement::ShowTitleData(const TitleCsvData& titleCsv) {
  FindParts();
  titleCsvData = &titleCsv;
  if (engine::ui::Image* icon = Icon.Get()) {
    icon->SetSprite(ResourceManager::GetSingleton()->GetSprite("title", titleCsv.Icon));
  }
  ControlSteps::SetText(Desc.Get(), titleCsv.Desc);
  if (engine::ui::Text* name = Name.Get()) {
    name->SetColor(GlobalData::QualityColorOf(titleCsv.Quality));
    name->SetText(titleCsv.TitleName);
  }

  // There may be more texts than lines; those past the third are not drawn. With two texts the
  // third line is hidden, while an empty text still keeps its line.
  const std::vector<std::string> texts = TitleRules::BuffTexts(titleCsv);
  for (std::size_t line = 0; line < listBuffAdd.size(); ++line) {
    engine::ui::Text* text = listBuffAdd[line].Get();
    if (!text) continue;
    text->GetGameObject().SetActive(line < texts.size());
    if (line < texts.size()) text->SetText(texts[line]);
  }

  const UserInfoData* user = DataManager::Get<UserInfoData>();
  // Without a player record the title counts as not owned, which also keeps the code below from
  // reading through a null user.
  const TitleRules::State state = user ? TitleRules::StateOf(*user, titleCsv.Id) : TitleRules::State::Unget;
  ControlSteps::SetActive(isEquip.Get(), state == TitleRules::State::Worn);
  ControlSteps::SetActive(Unget.Get(), state == TitleRules::State::Unget);
  ControlSteps::SetActive(Got.Get(), state == TitleRules::State::Got);
  std::string date;
  if (state != TitleRules::State::Unget) {
    // The find result needs no check: a state other than Unget means that StateOf found this id in
    // the same map.
    const int64_t got = user->dicTitle.find(titleCsv.Id)->second.second;
    date = DataHelper::TransDateTimeToEmailTime(got, false);
  }
  // Both texts are written whatever the state, so a reused row showing a title not owned has its
  // old date cleared.
  ControlSteps::SetText(getTime.Get(), date);
  ControlSteps::SetText(getTime1.Get(), date);

  // Only an owned title not worn can be put on; every other row does
  // nothing on a tap.
  if (engine::ui::Button* row = btnEquip.Get()) row->OnClick().RemoveAllListeners();
  if (state != TitleRules::State::Got) return;
  // The listener keeps a copy of the id, so a later tap does not rely on the row reference.
  const int32_t titleId = titleCsv.Id;
  ControlSteps::Wire(btnEquip.Get(), *this, eSEType::ui_Button01, [titleId] { NetAPI::ChangeTitle(titleId); });
}
