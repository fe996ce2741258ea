#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AssetsTest.h"
#include "ResourceServer.h"
#include "app/Hasher.h"
#include "assets/QLDataHost.h"
#include "assets/TextLines.h"

namespace assets::testing {

// The packed sample data as the server publishes it, and a client whose raw
// folder holds that data one release earlier: an older sound table, listed in
// the client's manifest with its own digest and size. The data update then
// has the sound table to fetch. Returns the older table's bytes.
inline std::string PrepareClientOneReleaseBehind(ResourceServer& server, const std::filesystem::path& writableRaw) {
  namespace fs = std::filesystem;
  const fs::path packed = fs::path(CLIENT_BINARY_DIR) / "data/raw";
  EXPECT_TRUE(fs::exists(packed / "ZZZQLCBFILE")) << "the table data is built with the tests";
  server.PublishFolder(packed);
  fs::create_directories(writableRaw);
  fs::copy(packed, writableRaw, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

  const std::string oldSound =
      Scramble("Id,Type,Num,resource\nint,int,int,string\nsound id,type,num,clip\n#\n1,1,1,bgm_old\n");
  WriteFile(writableRaw / "SoundConfig.cb", oldSound);
  std::string manifest;
  for (const std::string& line : SplitTextLines(server.File("ZZZQLCBFILE"))) {
    if (line.empty()) continue;
    manifest += line.rfind("SoundConfig.cb|", 0) == 0
                    ? "SoundConfig.cb|" + Hasher::CalcHash(oldSound) + "|" + std::to_string(oldSound.size()) + "|1\n"
                    : line + "\n";
  }
  WriteFile(writableRaw / "ZZZQLCBFILE", manifest);
  QLDataHost::SetUrl(server.BaseUrl());
  return oldSound;
}

}  // namespace assets::testing
