/*
 * Fills one server's view from its server record and the player's role on it. ShowServerData and
 * ShowLoginServer both go through Show, whose row flag turns on the deify level and the
 * current-server marker. The role is looked up by server id in the store at each call, so a view
 * reflects the store as it was when last shown.
 */
#include "screens/ServerElement.h"

#include "data/DataManager.h"
#include "data/GlobalData.h"
#include "data/records/ServerRoleData.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/windows/ControlSteps.h"

namespace {

constexpr int32_t kNewStatus = 3;
constexpr int32_t kPlainNumberLimit = 100;

}  // namespace

void ServerElement::OnCreate() {
  Element::OnCreate();
  FindControls();
}

void ServerElement::FindControls() {
  // Binds once per element. The copy constructor copies the base part alone, so a clone starts
  // with found_ false and binds its own controls instead of sharing the original's.
  if (found_) return;
  found_ = true;
  CurServer = BindObject("CurServer");
  Status = Bind<engine::ui::Text>("Status");
  ServerId = Bind<engine::ui::Text>("ServerId");
  ServerName = Bind<engine::ui::Text>("ServerName");
  RoleLv = Bind<engine::ui::Text>("RoleLv");
  RoleName = Bind<engine::ui::Text>("RoleName");
}

engine::ui::Button* ServerElement::Tap() { return CachedGameObject().GetComponent<engine::ui::Button>(); }

std::string ServerElement::StatusText(int32_t status) {
  // Everything below 3 reads as maintenance, 3 as new, and 4 or more as full.
  if (status < kNewStatus) return "维护";
  return status == kNewStatus ? "新服" : "爆满";
}

// Ids up to 100 are shown whole, larger ones by their last digit: 100 stays 100, 101 becomes 1 and
// 110 becomes 0.
int32_t ServerElement::ShownNumber(int32_t id) { return id <= kPlainNumberLimit ? id : id % 10; }

void ServerElement::ShowServerData(const ServerInfoData& server) { Show(server, true); }

void ServerElement::ShowLoginServer(const ServerInfoData& server) { Show(server, false); }

void ServerElement::Show(const ServerInfoData& server, bool row) {
  // The controls are found when the element is first shown; callers show it
  // before they fill it.
  curServerSvrData = server;
  ControlSteps::SetText(Status.Get(), StatusText(server.status));
  ControlSteps::SetText(ServerId.Get(), std::to_string(ShownNumber(server.id)));
  ControlSteps::SetText(ServerName.Get(), server.name);
  const auto* role = DataManager::Get<ServerRoleData>(RecordKey::Int(server.id));
  // A role record with an empty name is shown as no role.
  if (role && !role->name.empty()) {
    // Escaped so that markup characters in a player's chosen name appear as text and do not act as
    // tags.
    ControlSteps::SetText(RoleName.Get(), engine::ui::EscapeRichText(role->name));
    const bool deify = row && role->deifyLevel != 0;
    ControlSteps::SetText(RoleLv.Get(), deify ? "封神" + std::to_string(role->deifyLevel)
                                                : "等级" + std::to_string(role->level));
  } else {
    ControlSteps::SetText(RoleName.Get(), "无角色");
    ControlSteps::SetText(RoleLv.Get(), "");
  }
  // Compared with combineId, not id, so rows that share the entered server's combineId are all
  // marked.
  ControlSteps::SetActive(CurServer.Get(), row && GlobalData::GetServerId() == server.combineId);
}
