#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records/EmailSvrData.h"

// The mailbox's pure rules: which mails have attachments and still wait for
// them, how a row is marked, the order of the list, the client's checks
// before a receive or a delete-all, and what each attachment row's icon
// shows. A mail has attachments when it holds at least one reward row; it
// waits when it has attachments and they were not taken. Pure.
namespace MailRules {

// A display figure only: more mails are listed and counted.
inline constexpr int32_t kShownCapacity = 200;
inline constexpr std::size_t kMostPets = 300;
inline constexpr int32_t kNothingToReceiveText = 10068;
inline constexpr int32_t kConfirmDeleteAllText = 10013;
inline constexpr int32_t kConfirmDeleteText = 10014;
inline constexpr const char* kPetsFullText = "宠物数量已达上限";
// The width of the attachment strip before it is drawn, and per icon drawn.
inline constexpr float kStripStartWidth = 580;
inline constexpr float kStripWidthPerIcon = 112;

[[nodiscard]] bool HasAttachments(const EmailSvrData& mail);
[[nodiscard]] bool IsWaiting(const EmailSvrData& mail);
// Shown at full opacity in the list: not received, and unread or with
// attachments.
[[nodiscard]] bool IsOpen(const EmailSvrData& mail);
[[nodiscard]] bool HoldsPet(const EmailSvrData& mail);

// A row's three marks, each decided on its own, so a mail received before
// it was opened shows both done and not opened.
struct Marks {
  bool done = false;
  bool unread = false;
  bool readWaiting = false;
  friend bool operator==(const Marks&, const Marks&) = default;
};
[[nodiscard]] Marks MarksOf(const EmailSvrData& mail);

// Newest first by send time; equal times in no defined order.
void SortNewestFirst(std::vector<EmailSvrData>& mails);

// "37/200".
[[nodiscard]] std::string CountText(std::size_t mails);

// Why a receive is not sent: a waiting pet would pass the pet limit.
enum class Refusal { None, NothingWaiting, PetsFull };
[[nodiscard]] Refusal ReceiveRefusal(const EmailSvrData& mail, std::size_t petsHeld);
[[nodiscard]] Refusal ReceiveAllRefusal(const std::vector<EmailSvrData>& mails, std::size_t petsHeld);
// Deleting everything asks first only when some mail still waits.
[[nodiscard]] bool DeleteAllAsks(const std::vector<EmailSvrData>& mails);

// What an attachment row's icon shows: equipment shows its table level
// (count 0) and takes no tap; an empty row gets no icon.
struct Icon {
  int32_t id = 0;
  int32_t numLv = 0;
  bool tap = false;
  friend bool operator==(const Icon&, const Icon&) = default;
};
[[nodiscard]] std::optional<Icon> IconOf(const std::vector<int32_t>& row);

}  // namespace MailRules
