#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "EquipFixture.h"
#include "data/records/ItemSvrData.h"
#include "data/tables/ItemCsvData.h"
#include "engine/ui/Text.h"
#include "features/equipment/EquipDevelopWindow.h"
#include "features/equipment/GameEquipProxy.h"
#include "net/NetPackage.h"
#include "proto/client/Equip.pb.h"
#include "proto/client/MessageType.pb.h"

namespace equiptest {

namespace pb = com::halcyon::protomsg;

// The development window from its template over the sample tables, with the
// real popup window for its questions, the tips recorded, and a scripted
// server: the test answers each request by handing the reply it chooses to
// the real equipment listener, which stores the piece and raises the event.
class EquipDevelopFixture : public EquipFixture {
 protected:
  static constexpr WindowID kId = WindowID::EquipDevelopWindow;
  // Frames of the effect's 0.8 s clip at 30 frames a second.
  static constexpr int kClipFrames = 24;

  // A stored piece of the row with the changes the test makes.
  template <typename Change>
  std::shared_ptr<EquipSvrData> Piece(int32_t id, int32_t csvId, Change change) {
    auto piece = Own(id, csvId);
    change(*piece);
    Store(*piece);
    return std::make_shared<EquipSvrData>(*DataManager::Get<EquipSvrData>(RecordKey::Int(id)));
  }
  EquipDevelopWindow& Open(const std::shared_ptr<EquipSvrData>& piece, int32_t mode) {
    Window* window = Manager().OpenWindow(kId, {std::any(piece), std::any(mode)});
    EXPECT_NE(window, nullptr);
    StepFrames();
    return *static_cast<EquipDevelopWindow*>(window);
  }
  // The player's stack of the item, its id the table id as the game server
  // keeps them.
  static void Hold(int32_t itemId, int32_t count) {
    auto stack = std::make_shared<ItemSvrData>();
    stack->Id = itemId;
    stack->CsvId = itemId;
    stack->ItemCsv = DataManager::Get<ItemCsvData>(RecordKey::Int(itemId));
    stack->Count = count;
    DataManager::AddOrUpdateSvrData(stack);
  }

  [[nodiscard]] static std::string Path(const std::string& relative) {
    return testsupport::WindowObjectPath(kId, relative);
  }
  [[nodiscard]] static bool Shown(const std::string& relative) {
    const engine::GameObject* object = engine::GameObject::Find(Path(relative));
    return object && object->ActiveInHierarchy();
  }
  [[nodiscard]] static std::string TextOf(const std::string& relative) {
    const engine::GameObject* object = engine::GameObject::Find(Path(relative));
    const auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  [[nodiscard]] static bool IsOpen() { return testsupport::IsWindowOpen(kId); }
  void Press(const std::string& relative) { Tap(Path(relative)); }

  // The piece as the game server sends it.
  static pb::EquipPB Message(const EquipSvrData& piece) {
    pb::EquipPB equip;
    equip.set_id(piece.Id);
    equip.set_csvid(piece.CsvId);
    equip.set_level(piece.Level);
    equip.set_quality(piece.quality);
    for (const int32_t buff : piece.qualityBuffId()) equip.add_qualitybuffid(buff);
    if (piece.EquipCsv && piece.EquipCsv->equiptype == 2) {
      for (const int32_t buff : piece.enchantBuffId()) equip.mutable_magic()->add_enchantbuffid(buff);
      equip.mutable_magic()->set_refinequalitybuffid(piece.refineBuffId);
      return equip;
    }
    pb::CommonEquip* common = equip.mutable_common();
    common->set_enhancelevel(piece.strengthLv);
    common->set_enchantlevel(piece.enchantId);
    common->set_enchantattrid(piece.enchantVal);
    common->set_recastlevel(static_cast<pb::ERecastLevel>(piece.recastLv));
    common->set_recastattrid(piece.recastId);
    common->set_recastattrvalue(piece.recastVal);
    common->set_refinequalitybuffid(piece.refineBuffId);
    return equip;
  }
  // The server's reply, through the equipment listener.
  void Reply(int32_t scId, const google::protobuf::Message& body) {
    NetPackage package;
    package.MsgID = scId;
    const std::string bytes = body.SerializeAsString();
    package.PackageBytes.assign(bytes.begin(), bytes.end());
    package.Available = true;
    listener_.HandleNetMessage(package);
  }
  // A strengthening reply: the piece after it, or a failure.
  void ReplyStrength(const EquipSvrData& after, bool result = true) {
    pb::SCEquipEnhance reply;
    reply.set_result(result);
    *reply.mutable_equip() = Message(after);
    Reply(pb::SC_EQUIP_ENHANCE, reply);
  }
  template <typename Body>
  void ReplyWith(int32_t scId, const EquipSvrData& after) {
    Body body;
    *body.mutable_equip() = Message(after);
    Reply(scId, body);
  }

  [[nodiscard]] std::size_t Sent() const { return requests_.sent.size(); }

  GameEquipProxy listener_;
};

}  // namespace equiptest
