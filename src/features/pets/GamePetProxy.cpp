/*
 * Turns the server's pet messages into changes of the stored pet and team records, then tells the
 * windows about them. Routes pairs each message type with a handler, and the handlers share one
 * shape: parse, leave at once when there is no reply, change the records, raise the event. The
 * pet-add handler differs at the end, opening a window per new pet instead of raising an event. No
 * handler keeps anything of its own, so whatever a later message or a window needs has to be in
 * DataManager before the event goes out.
 */
#include "features/pets/GamePetProxy.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "app/Debuger.h"
#include "app/EventNames.h"
#include "app/IWindowManager.h"
#include "app/NotifierManager.h"
#include "assets/SoundTypes.h"
#include "data/DataHelperRewards.h"
#include "data/DataManager.h"
#include "data/ServerBounds.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "net/NetListenerRegistry.h"
#include "net/NetPackage.h"
#include "net/listeners/ProxyMessage.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Pet.pb.h"
#include "ui/windows/WindowID.h"

namespace pb = com::halcyon::protomsg;

namespace {

// The values repeat across different reply fields: kCaughtPet and kFoundItems are compared with
// iisdrop, kAdventureStarted and kAdventureEnded with ioperator, kLocked with istate.
constexpr int32_t kCaughtPet = 1;
constexpr int32_t kFoundItems = 2;
constexpr int32_t kAdventureStarted = 1;
constexpr int32_t kAdventureEnded = 2;
constexpr int32_t kLocked = 1;

template <typename Reply>
ProxyMessage::ParsedReply<Reply> Parse(const NetPackage& package) {
  return ProxyMessage::Parse<Reply>(package, GamePetProxy::kListenerName);
}

// Both look-ups give null when the record is missing, so callers test before writing. A write
// through the pointer changes the stored record itself; nothing has to be put back.
PetSvrData* StoredPet(int32_t petId) { return DataManager::Get<PetSvrData>(RecordKey::Int(petId)); }
PetTeamData* StoredTeam() { return DataManager::Get<PetTeamData>(); }

// A pet of a full view, stored in place of any record of its id.
std::shared_ptr<PetSvrData> StoreView(const pb::PetInfoPB& view) {
  auto pet = std::make_shared<PetSvrData>(PetSvrData::FromPetInfo(view));
  DataManager::AddOrUpdateSvrData(pet);
  // Handing the shared pointer back lets a caller go on with the pet without a second look-up, as
  // OnPetAdd does for its window.
  return pet;
}

// The result of Remove is dropped, so the handlers go on the same way whether or not the pet was
// stored.
void RemovePet(int32_t petId) { static_cast<void>(DataManager::Remove<PetSvrData>(RecordKey::Int(petId))); }

void PlaySE(eSEType sound) { WindowService().PlaySE(static_cast<int32_t>(sound)); }

// "<csvId>|<count>" per item, joined by ";".
std::string FoundItemsText(const google::protobuf::RepeatedPtrField<pb::ItemView>& items) {
  std::string text;
  for (const pb::ItemView& item :
       ServerBounds::First(items, ServerBounds::kRewardRows, "奖励", GamePetProxy::kListenerName)) {
    // The separator goes before each item but the first: 2 of item 1001 and 5 of item 1002 give
    // "1001|2;1002|5", and no items give an empty text. FirstItemName in PetCatchPanel.cpp parses
    // this shape, so the two must change together.
    if (!text.empty()) text += ";";
    text += std::to_string(item.csvid()) + "|" + std::to_string(item.count());
  }
  return text;
}

bool IsShowing(WindowID id) { return WindowService().IsWindowOpen(id); }

}  // namespace

bool GamePetProxy::AddTo(NetListenerRegistry& registry) {
  // The factory ignores the NetManager it is given, since the handlers reach the store, windows
  // and events through static calls.
  return registry.Add(kListenerName, [](NetManager&) { return std::make_unique<GamePetProxy>(); });
}

std::span<const GamePetProxy::Route> GamePetProxy::Routes() {
  // Static storage keeps the table alive after the return; a span over a local array would dangle.
  static constexpr Route kRoutes[] = {
      {pb::SC_PET_CATCH, &GamePetProxy::OnPetCatch},
      {pb::SC_PET_FEED, &GamePetProxy::OnPetFeed},
      {pb::SC_PET_FUSION, &GamePetProxy::OnPetFusion},
      {pb::SC_PET_SWALLOW, &GamePetProxy::OnPetSwallow},
      {pb::SC_PET_ADVENTURE, &GamePetProxy::OnPetAdventure},
      {pb::SC_PET_FREE, &GamePetProxy::OnPetFree},
      {pb::SC_PET_LOCK, &GamePetProxy::OnPetLock},
      {pb::SC_PET_ADVENTURE_TEAM, &GamePetProxy::OnPetAdventureTeam},
      {pb::SC_PET_FIGHT_TEAM, &GamePetProxy::OnPetFightTeam},
      {pb::SC_PET_INFO_UPDATE, &GamePetProxy::OnPetInfoUpdate},
      {pb::SC_PET_ADD, &GamePetProxy::OnPetAdd},
      {pb::SC_PET_UPGRADE, &GamePetProxy::OnPetUpgrade},
  };
  return kRoutes;
}

void GamePetProxy::OnPetCatch(const NetPackage& package) {
  const auto reply = Parse<pb::SCPetCatch>(package);
  if (!reply) return;
  // Changed where it lies: whoever reads the team record next sees it.
  if (PetTeamData* team = StoredTeam()) team->CatchCount = reply->ishengyucount();
  Debuger::Log("掉落 " + std::to_string(reply->iisdrop()) + " 事件 " + std::to_string(reply->ieventid()));
  std::string content;
  // The reply's newpet is read only for kind 1 and its items only for kind 2. Any other kind
  // leaves content empty, and every kind but 1 plays the fail sound, found items included.
  if (reply->iisdrop() == kCaughtPet) {
    PlaySE(eSEType::ui_Catch);
    // The pet is stored here, before Notify, so a listener can look it up by the id in content. A
    // pet with id 57 travels as the text "57".
    content = std::to_string(StoreView(reply->newpet())->Id);
  } else {
    PlaySE(eSEType::ui_CatchFail);
    if (reply->iisdrop() == kFoundItems) content = FoundItemsText(reply->items());
  }
  // The event id goes first and the drop kind second, the reverse of the log line above. Both are
  // int32_t, so swapped arguments would still compile.
  NotifierManager::Notify<int32_t, int32_t, std::string>(GamePetEvents::PetCatch, reply->ieventid(), reply->iisdrop(),
                                                         content);
}

void GamePetProxy::OnPetFeed(const NetPackage& package) {
  const auto reply = Parse<pb::SCPetFeed>(package);
  if (!reply) return;
  if (PetSvrData* pet = StoredPet(reply->ipetid())) pet->iFidelityValue = reply->ifidelityvalue();
  NotifierManager::Notify(GamePetEvents::PetFeed);
}

void GamePetProxy::OnPetFusion(const NetPackage& package) {
  const auto reply = Parse<pb::SCPetFusion>(package);
  if (!reply) return;
  if (PetSvrData* pet = StoredPet(reply->ipetid())) {
    // The reply's values replace the old ones; they are totals, not gains to add.
    pet->Star = reply->istart();
    pet->StarExp = reply->istarexp();
  }
  // The consumed pet goes only after the block above has ended, so no pointer into the store is
  // held across the removal.
  RemovePet(reply->ibepetid());
  NotifierManager::Notify(GamePetEvents::PetFusion);
}

void GamePetProxy::OnPetSwallow(const NetPackage& package) {
  const auto reply = Parse<pb::SCPetSwallow>(package);
  if (!reply) return;
  if (PetSvrData* pet = StoredPet(reply->ipetid())) {
    pet->Quality = reply->iquality();
    pet->GrowthVal = reply->igrowthvaule();
    pet->Evolution = reply->ievolution();
  }
  RemovePet(reply->ibepetid());
  NotifierManager::Notify(GamePetEvents::PetSwallow);
}

void GamePetProxy::OnPetAdventure(const NetPackage& package) {
  const auto reply = Parse<pb::SCPetAdventure>(package);
  if (!reply) return;
  if (PetTeamData* team = StoredTeam()) {
    // Operator 1 stores the reply's time; any other value, the end included, sets the start back
    // to 0.
    team->AdventureStartTime = reply->ioperator() == kAdventureStarted ? reply->operatortime() : 0;
  }
  if (reply->ioperator() == kAdventureEnded) {
    WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->items()));
  }
  NotifierManager::Notify(GamePetEvents::PetAdventure);
}

void GamePetProxy::OnPetFree(const NetPackage& package) {
  const auto reply = Parse<pb::SCPetFree>(package);
  if (!reply) return;
  RemovePet(reply->ipetid());
  WindowService().OpenGetProp(DataHelper::TransItemViewsToRewardRows(reply->items()));
  NotifierManager::Notify(GamePetEvents::PetFree);
}

void GamePetProxy::OnPetLock(const NetPackage& package) {
  const auto reply = Parse<pb::SCPetLock>(package);
  if (!reply) return;
  // Only state 1 locks; every other value unlocks.
  if (PetSvrData* pet = StoredPet(reply->ipetid())) pet->isLock = reply->istate() == kLocked;
  NotifierManager::Notify(GamePetEvents::PetLock);
}

void GamePetProxy::OnPetAdventureTeam(const NetPackage& package) {
  const auto reply = Parse<pb::SCPetAdventureTeam>(package);
  if (!reply) return;
  if (PetTeamData* team = StoredTeam()) {
    // Adventure positions have the keys 1 to 4, while the fight team also uses key 0, for its main
    // position.
    team->dicAdventureTeam[1] = reply->ipos1id();
    team->dicAdventureTeam[2] = reply->ipos2id();
    team->dicAdventureTeam[3] = reply->ipos3id();
    team->dicAdventureTeam[4] = reply->ipos4id();
  }
  NotifierManager::Notify(GamePetEvents::PetAdventureTeam);
}

void GamePetProxy::OnPetFightTeam(const NetPackage& package) {
  const auto reply = Parse<pb::SCPetFightTeam>(package);
  if (!reply) return;
  if (PetTeamData* team = StoredTeam()) {
    const pb::PetFightPB& fight = reply->petfightteam();
    // Missing positions are added in ascending order, after those present.
    team->dicFightTeam.insert_or_assign(0, fight.imainpos());
    team->dicFightTeam.insert_or_assign(1, fight.ipos1());
    team->dicFightTeam.insert_or_assign(2, fight.ipos2());
    team->dicFightTeam.insert_or_assign(3, fight.ipos3());
    team->dicFightTeam.insert_or_assign(4, fight.ipos4());
  }
  NotifierManager::Notify(GamePetEvents::PetFightTeam);
}

void GamePetProxy::OnPetInfoUpdate(const NetPackage& package) {
  const auto reply = Parse<pb::SCPetInfoUpdate>(package);
  if (!reply) return;
  for (const pb::PetInfoPB& view : ServerBounds::First(reply->petinfo(), ServerBounds::kPets, "宠物", kListenerName)) {
    StoreView(view);
  }
  // Raised once after the loop, so a push with many pets causes a single refresh event.
  NotifierManager::Notify(GamePetEvents::PetUpdate);
}

void GamePetProxy::OnPetAdd(const NetPackage& package) {
  const auto reply = Parse<pb::SCPetAdd>(package);
  if (!reply) return;
  for (const pb::PetInfoPB& view : ServerBounds::First(reply->petinfo(), ServerBounds::kPets, "宠物", kListenerName)) {
    // Stored before the window test, so the continue below skips only the popup and never the pet
    // itself.
    std::shared_ptr<PetSvrData> pet = StoreView(view);
    // A pet got while developing or exchanging shows in that window instead.
    if (IsShowing(WindowID::PetDevelopWindow) || IsShowing(WindowID::ExchangeWindow)) continue;
    // The argument holds a copy of the shared pointer, so the pet object lives on while the window
    // keeps it, even if the store puts a new record in its place. The std::any contains a
    // std::shared_ptr<PetSvrData>, and a std::any_cast must name exactly that type.
    WindowService().OpenWindow(WindowID::PetInfoWindow, {std::any(pet)});
    if (!WindowService().IsWindowOpen(WindowID::PetInfoWindow)) {
      Debuger::LogWarning("新宠物 " + std::to_string(pet->Id) + " 已存入，宠物详情窗口未能打开");
    }
  }
}

void GamePetProxy::OnPetUpgrade(const NetPackage& package) {
  const auto reply = Parse<pb::SCPetUpgrade>(package);
  if (!reply) return;
  PetSvrData* pet = StoredPet(reply->ipetid());
  if (!pet) {
    // The event goes out even for an unknown pet, so a listener waiting for the answer still gets
    // one, with no level gained.
    NotifierManager::Notify<bool>(GamePetEvents::PetUpgrade, false);
    return;
  }
  // Must be read before Level is overwritten, or the comparison below would never be true. Going
  // from level 9 to 10 sends true; gaining only experience at level 9 sends false.
  const int32_t oldLevel = pet->Level;
  pet->Level = reply->ilv();
  pet->Exp = reply->iexp();
  NotifierManager::Notify<bool>(GamePetEvents::PetUpgrade, oldLevel < reply->ilv());
}
