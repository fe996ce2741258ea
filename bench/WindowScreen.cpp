/*
 * Runs the game's windows in-process with no server behind them. The sample tables and a made-up
 * role go into the static DataManager store, which outlives any one WindowScreen, and SetRows
 * swaps in as many mails, ranks, pieces and pets as a benchmark asks for. A WindowScreen then
 * builds an engine on a hand-driven clock, and windows are opened and closed through the
 * WindowManager singleton. Time moves only when Frame is called, and outgoing messages end in a
 * sender that drops them.
 */
#include "WindowScreen.h"

#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/EventNames.h"
#include "app/NotifierManager.h"
#include "client/GameBoot.h"
#include "data/DataManager.h"
#include "data/records/EmailSvrData.h"
#include "data/records/EquipSvrData.h"
#include "data/records/EquipTeamData.h"
#include "data/records/PetSvrData.h"
#include "data/records/PetTeamData.h"
#include "data/records/RankInfoData.h"
#include "data/records/StageSvrData.h"
#include "data/records/UserInfoData.h"
#include "data/tables/EquipCsvData.h"
#include "data/tables/PetCsvData.h"
#include "engine/ui/UiModule.h"
#include "net/INetSender.h"
#include "net/NetAPI.h"
#include "ui/GameUi.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowManager.h"

namespace bench {
namespace {

constexpr double kFrame = 1.0 / 30;

class NoSender final : public INetSender {
 public:
  // Reports success, so callers carry on as if the message had gone out, though no reply will
  // follow.
  bool Send(int32_t, int32_t, std::span<const uint8_t>) override { return true; }
};
// Has static storage because NetAPI is handed its address.
NoSender noSender;

// Every table of the sample world, through the real table loader.
void LoadSampleWorld() {
  const std::filesystem::path folder = std::filesystem::path(CLIENT_SOURCE_DIR) / "resources" / "tables";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".csv") continue;
    std::ifstream in(entry.path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      // getline splits on the line feed only, so a file with CRLF endings would leave a carriage
      // return in the last column.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    // The file name without its extension is the table name the loader is given.
    DataManager::FillCsvData(entry.path().stem().string(), lines);
  }
}

// A new role as the local game server sends it, as far as the windows read it.
void AddNewRole() {
  auto user = std::make_shared<UserInfoData>();
  user->userId = 1;
  user->userName = "bench";
  user->Name = "长列表";
  user->level = 1;
  user->coin = 50000;
  user->gold = 500;
  DataManager::AddOrUpdateSvrData(std::move(user));
  DataManager::AddOrUpdateSvrData(std::make_shared<EquipTeamData>());
  auto pets = std::make_shared<PetTeamData>();
  pets->CatchCount = 5;
  DataManager::AddOrUpdateSvrData(std::move(pets));
  auto adventure = std::make_shared<StageSvrData>();
  adventure->Id = StageSvrData::EST_Adventure;
  DataManager::AddOrUpdateSvrData(std::move(adventure));
}

// Loaded again when another benchmark of the process (the preload) has
// released the store since.
void EnsureSampleWorld() {
  // The equipment table stands for the whole store: if it has rows, the tables and the role are
  // taken as present.
  const auto pieces = DataManager::GetList<EquipCsvData>();
  if (pieces && !pieces->empty()) return;
  DataManager::ReleaseStore();
  LoadSampleWorld();
  AddNewRole();
}

const EquipCsvData& AnyPieceRow() {
  const auto rows = DataManager::GetList<EquipCsvData>();
  if (rows) {
    for (const EquipCsvData* row : *rows) {
      // A position of 1 or more is what counts as wearable here; the first such row wins.
      if (row->position >= 1) return *row;
    }
  }
  throw std::runtime_error("no wearable piece in the sample tables");
}

void SetMails(int count) {
  DataManager::RemoveTable<EmailSvrData>();
  for (int i = 0; i < count; ++i) {
    auto mail = std::make_shared<EmailSvrData>();
    mail->Id = 1'000'000 + i;
    mail->Title = "邮件" + std::to_string(i);
    // Each mail is one second older than the one before, so index 0 is the newest.
    mail->SendTime = 1'700'000'000 - i;
    DataManager::AddOrUpdateSvrData(std::move(mail));
  }
}

void SetRanks(int count) {
  DataManager::RemoveTable<RankInfoData>();
  for (int i = 0; i < count; ++i) {
    auto row = std::make_shared<RankInfoData>();
    row->Id = i + 1;
    row->roleId = 900'000 + i;
    row->Name = "玩家" + std::to_string(i);
    // Integer division gives each hundred rows the same value: rows 0 to 99 get 100, rows 100 to
    // 199 get 99.
    row->rankVal = 100 - i / 100;
    DataManager::AddOrUpdateSvrData(std::move(row));
  }
}

void SetPieces(int count) {
  DataManager::RemoveTable<EquipSvrData>();
  const EquipCsvData& kind = AnyPieceRow();
  for (int i = 0; i < count; ++i) {
    auto piece = std::make_shared<EquipSvrData>();
    piece->Id = 10'000 + i;
    piece->CsvId = kind.Id;
    // Every piece points at the same table row, so the pieces differ only in Id and Level, which
    // cycles from 1 to 50.
    piece->EquipCsv = &kind;
    piece->Level = 1 + i % 50;
    piece->quality = kind.quality;
    DataManager::AddOrUpdateSvrData(std::move(piece));
  }
}

void SetPets(int count) {
  DataManager::RemoveTable<PetSvrData>();
  const auto kinds = DataManager::GetList<PetCsvData>();
  if (!kinds || kinds->empty()) throw std::runtime_error("no pet in the sample tables");
  for (int i = 0; i < count; ++i) {
    auto pet = std::make_shared<PetSvrData>();
    pet->Id = 20'000 + i;
    pet->PetCsv = kinds->front();
    pet->Quality = 1 + i % 6;
    pet->Level = 1 + i % 80;
    DataManager::AddOrUpdateSvrData(std::move(pet));
  }
}

}  // namespace

WindowScreen::WindowScreen() {
  EnsureSampleWorld();
  engine::EngineOptions options;
  // The engine gets a pointer to clock_, so the clock must outlive it.
  options.clock = &clock_;
  options.resourceRoot = std::string(CLIENT_SOURCE_DIR) + "/resources";
  engine_ = std::make_unique<engine::Engine>(std::move(options));
  engine::ui::InstallUi(*engine_);
  RegisterGameUiClasses(engine_->Components());
  GameBoot::RegisterClasses(*engine_);
  NetAPI::SetSender(&noSender);
  Frame();
}

WindowScreen::~WindowScreen() {
  // The engine goes first, while the sender is still set and clock_ still exists, so a send during
  // teardown still has a receiver.
  engine_.reset();
  NetAPI::SetSender(nullptr);
}

void WindowScreen::Frame() {
  // Advancing before the step lets that step see a thirtieth of a second gone by, however long the
  // real work takes.
  clock_.Advance(kFrame);
  engine_->Step();
}

Window* WindowScreen::Open(WindowID id, const WindowArgs& args) {
  Window* window = WindowManager::GetSingleton()->OpenWindow(id, args);
  // NoSender swallows requests, so no reply can raise these list events; they are raised here once
  // the window has been opened.
  if (id == WindowID::EmailWindow) NotifierManager::Notify(GameEmailEvents::GetEmailList);
  if (id == WindowID::RankWindow) NotifierManager::Notify(UserInfoEvents::GameRankUpdate);
  return window;
}

void WindowScreen::Close(WindowID id) { WindowManager::GetSingleton()->CloseWindow(id); }

bool WindowScreen::IsOpen(WindowID id) const {
  return WindowManager::GetSingleton()->IsWindowOpen(id);
}

void SetRows(const RoleRows& rows) {
  // Must come first: it may release the whole store, which would discard rows already set, and
  // SetPieces and SetPets throw without the sample tables.
  EnsureSampleWorld();
  SetMails(rows.mails);
  SetRanks(rows.ranks);
  SetPieces(rows.pieces);
  SetPets(rows.pets);
}

}  // namespace bench
