#pragma once

#include <filesystem>
#include <string>

#include "data/RecordTable.h"
#include "platform/Result.h"

namespace sandbox {

// One packed table file of the folder, read with the client's own table
// reader; refused when the file is missing, its row type unknown or the
// key wrong (no rows).
[[nodiscard]] platform::Result<RecordTable> ReadSampleTable(const std::filesystem::path& folder,
                                                            const std::string& name, const std::string& key);

// Visits each row of a table as its row type.
template <typename Row, typename Visit>
void ForEachRow(const RecordTable& table, Visit&& visit) {
  table.ForEach([&](const RecordKey&, QuillData& record) { visit(static_cast<const Row&>(record)); });
}

}  // namespace sandbox
