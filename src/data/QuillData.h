#pragma once

#include <any>
#include <string>
#include <vector>

#include "data/RecordKey.h"

// Base of every stored record, table rows and server records alike. The store
// (DataManager) owns records and files each under the key PrimaryKey gives at
// the moment it is stored. The update hooks let a record react to member
// changes a listener reports; the base ignores them.
class QuillData {
 public:
  virtual ~QuillData() = default;

  // Record types whose key is not implemented throw std::logic_error here; the
  // store then refuses to keep them.
  [[nodiscard]] virtual RecordKey PrimaryKey() const = 0;

  virtual void OnDataUpdate(const std::string& name, const std::any& newValue, const std::any& oldValue) {}
  virtual void OnDataUpdate(const std::vector<std::string>& names, const std::vector<std::any>& newValues,
                            const std::vector<std::any>& oldValues) {}
};
