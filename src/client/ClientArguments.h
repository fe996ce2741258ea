#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The client's command line. Each flag is one row of the table in the .cpp,
// so a new flag is a field here and a row there. Every flag takes its value
// as "--flag value" or "--flag=value"; so do the configuration's keys, which
// become overrides. Used once by main.
struct ClientOptions {
  // Print the usage and stop.
  bool help = false;
  bool headless = false;
  // Frames to run; unset means until asked to stop (required headless).
  std::optional<int> frames;
  // The resource folder; empty means "<exe dir>/../../resources".
  std::string resourcesDir;
  // Where to save a PNG of the last frame at the end of the run; empty: none.
  std::string screenshot;
  // The font file for every text; empty means the installed CJK font.
  std::string font;
  // A UI template to show in place of the game (a path below the resource
  // folder, "UI/Sample/p_UISample"); empty: none.
  std::string templatePath;
  // The configuration file; empty means "<resources>/config/client.json".
  std::string configFile;
  // "--key=value" overrides of the configuration ("--TestIp=127.0.0.1",
  // "--data-dir=path", "--account-server=host:port"), in the order given,
  // each naming a key the configuration knows.
  std::vector<std::string> configOverrides;
};

class ClientArguments {
 public:
  // Reads the arguments after the program name. On failure returns nothing
  // and Error() says why.
  [[nodiscard]] std::optional<ClientOptions> Parse(const std::vector<std::string_view>& arguments);
  [[nodiscard]] const std::string& Error() const { return error_; }
  [[nodiscard]] static std::string Usage();

 private:
  std::string error_;
};
