#pragma once

#include <optional>
#include <string>

#include "data/records/ServerInfoData.h"
#include "engine/Handle.h"
#include "ui/windows/Element.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// One game server as the login window shows it: the current-server box and
// each row of the server list ("UI/Element/c_ServerElement"). It keeps a copy
// of the server it shows, as the store's server table is replaced at each
// list request. Owned by the login window's tree; main thread.
class ServerElement : public Element {
 public:
  engine::Handle<engine::GameObject> CurServer;
  engine::Handle<engine::ui::Text> Status;
  engine::Handle<engine::ui::Text> ServerId;
  engine::Handle<engine::ui::Text> ServerName;
  engine::Handle<engine::ui::Text> RoleLv;
  engine::Handle<engine::ui::Text> RoleName;
  std::optional<ServerInfoData> curServerSvrData;

  ServerElement() = default;
  ServerElement(const ServerElement& other) : Element(other) {}

  void OnCreate() override;
  // A row of the list: the deify level when the role has one, the marker on
  // the last entered server.
  void ShowServerData(const ServerInfoData& server);
  // The box: always the role's level, no marker.
  void ShowLoginServer(const ServerInfoData& server);
  // The button on the element's root; nullptr when it has none.
  [[nodiscard]] engine::ui::Button* Tap();

  [[nodiscard]] static std::string StatusText(int32_t status);
  [[nodiscard]] static int32_t ShownNumber(int32_t id);

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<ServerElement>(*this);
  }

 private:
  void FindControls();
  void Show(const ServerInfoData& server, bool row);

  bool found_ = false;
};
