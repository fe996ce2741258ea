/*
 * Keeps order ids in one queue for the whole process: Sent adds at the back, TakeOldest takes from
 * the front, and Answered removes an order wherever it stands.
 */
#include "net/PurchaseReports.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace {

std::deque<std::string>& Reports() {
  static std::deque<std::string> reports;
  return reports;
}

}  // namespace

namespace PurchaseReports {

void Sent(std::string orderId) { Reports().push_back(std::move(orderId)); }

void Answered(std::string_view orderId) {
  std::deque<std::string>& reports = Reports();
  const auto found = std::find(reports.begin(), reports.end(), orderId);
  // Drops one match only, so an order sent twice still waits once.
  if (found != reports.end()) reports.erase(found);
}

std::optional<std::string> TakeOldest() {
  std::deque<std::string>& reports = Reports();
  if (reports.empty()) return std::nullopt;
  std::string oldest = std::move(reports.front());
  reports.pop_front();
  return oldest;
}

std::size_t Waiting() { return Reports().size(); }

void Clear() { Reports().clear(); }

}  // namespace PurchaseReports
