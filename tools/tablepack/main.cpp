// tablepack --config <client.json> --tables <folder of .csv> --out <raw folder>
//
// Packs the readable sample tables into the scrambled table files, the data
// manifest and its digest, with the table key of the client's configuration.

#include <cstdio>
#include <string>
#include <string_view>

#include "TablePacker.h"
#include "app/ClientConfig.h"

int main(int argc, char** argv) {
  std::string configPath;
  std::string tablesFolder;
  std::string outputFolder;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    if (option == "--config") {
      configPath = argv[i + 1];
    } else if (option == "--tables") {
      tablesFolder = argv[i + 1];
    } else if (option == "--out") {
      outputFolder = argv[i + 1];
    } else {
      std::fprintf(stderr, "tablepack: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (configPath.empty() || tablesFolder.empty() || outputFolder.empty()) {
    std::fprintf(stderr, "usage: tablepack --config <client.json> --tables <folder> --out <folder>\n");
    return 2;
  }

  const ClientConfigLoadResult loaded = ClientConfig::Load(configPath);
  if (!loaded.config) {
    std::fprintf(stderr, "tablepack: %s\n", loaded.error.c_str());
    return 1;
  }
  const auto packed = TablePacker(loaded.config->tableKey).Pack(tablesFolder, outputFolder);
  if (!packed) {
    std::fprintf(stderr, "tablepack: %s\n", packed.Error().c_str());
    return 1;
  }
  std::printf("tablepack: %zu tables packed into %s\n", packed.Value().size(), outputFolder.c_str());
  return 0;
}
