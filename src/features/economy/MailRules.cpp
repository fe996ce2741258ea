/*
 * Answers the mailbox's questions from a mail's Read and Received flags and its reward rows.
 * HasAttachments is the base of the waiting, open and mark rules, and the refusals build on
 * IsWaiting and HoldsPet.
 */
#include "features/economy/MailRules.h"

#include <algorithm>

#include "data/records/EmailSvrData.h"

namespace MailRules {
namespace {

// Both ranges include their ends, and 300000 lies in neither.
constexpr int32_t kFirstPet = 300001;
constexpr int32_t kLastPet = 399999;
constexpr int32_t kFirstEquip = 200000;
constexpr int32_t kLastEquip = 299999;

bool IsPet(int32_t id) { return id >= kFirstPet && id <= kLastPet; }

}  // namespace

bool HasAttachments(const EmailSvrData& mail) { return mail.dicReward && !mail.dicReward->empty(); }

bool IsWaiting(const EmailSvrData& mail) { return HasAttachments(mail) && !mail.Received; }

// The exact opposite of the done mark in MarksOf; change the two together.
bool IsOpen(const EmailSvrData& mail) { return !mail.Received && (!mail.Read || HasAttachments(mail)); }

bool HoldsPet(const EmailSvrData& mail) {
  if (!mail.dicReward) return false;
  // Only a row's first cell, the item id, is tested. Empty rows are skipped because front() needs
  // an element.
  return std::any_of(mail.dicReward->begin(), mail.dicReward->end(),
                     [](const std::vector<int32_t>& row) { return !row.empty() && IsPet(row.front()); });
}

Marks MarksOf(const EmailSvrData& mail) {
  const bool attachments = HasAttachments(mail);
  // A read mail with untaken rewards gives {false, false, true}; a read one without rewards gives
  // {true, false, false}.
  return {mail.Received || (mail.Read && !attachments), !mail.Read, mail.Read && attachments && !mail.Received};
}

void SortNewestFirst(std::vector<EmailSvrData>& mails) {
  std::sort(mails.begin(), mails.end(),
            [](const EmailSvrData& a, const EmailSvrData& b) { return a.SendTime > b.SendTime; });
}

std::string CountText(std::size_t mails) { return std::to_string(mails) + "/" + std::to_string(kShownCapacity); }

Refusal ReceiveRefusal(const EmailSvrData& mail, std::size_t petsHeld) {
  return HoldsPet(mail) && petsHeld >= kMostPets ? Refusal::PetsFull : Refusal::None;
}

Refusal ReceiveAllRefusal(const std::vector<EmailSvrData>& mails, std::size_t petsHeld) {
  bool waiting = false;
  bool waitingPet = false;
  for (const EmailSvrData& mail : mails) {
    // HoldsPet ignores the Received flag, so mails already taken must be dropped here or their
    // pets would count.
    if (!IsWaiting(mail)) continue;
    waiting = true;
    waitingPet = waitingPet || HoldsPet(mail);
  }
  // Tested before the pet limit, so an empty list gives NothingWaiting even with 300 pets held.
  if (!waiting) return Refusal::NothingWaiting;
  return waitingPet && petsHeld >= kMostPets ? Refusal::PetsFull : Refusal::None;
}

bool DeleteAllAsks(const std::vector<EmailSvrData>& mails) {
  return std::any_of(mails.begin(), mails.end(), [](const EmailSvrData& mail) { return IsWaiting(mail); });
}

std::optional<Icon> IconOf(const std::vector<int32_t>& row) {
  if (row.empty()) return std::nullopt;
  const int32_t id = row.front();
  const bool equip = id >= kFirstEquip && id <= kLastEquip;
  // {200005, 12} gives count 0 and no tap, {300001, 2} gives count 2 with tap, and {1001} gives
  // count 0 with tap.
  return Icon{id, equip || row.size() < 2 ? 0 : row[1], !equip};
}

}  // namespace MailRules
