/*
 * Pins down how a command line turns into ClientOptions or into an error text. Each test sends its
 * arguments through one helper with a fresh parser, so nothing carries over from case to case.
 * Accepted lines are checked by the options they fill, refused ones by an empty result and the
 * words in the error.
 */
#include "client/ClientArguments.h"

#include <gtest/gtest.h>

namespace {

// Copies the error text out before returning, because the parser that holds it ends with this
// call.
std::optional<ClientOptions> Parse(std::vector<std::string_view> arguments, std::string* error = nullptr) {
  ClientArguments parser;
  std::optional<ClientOptions> options = parser.Parse(arguments);
  if (error) *error = parser.Error();
  return options;
}

TEST(ClientArguments, EveryFlagTakesItsValueAfterAnEqualsSignOrAsTheNextArgument) {
  for (const std::vector<std::string_view>& arguments :
       {std::vector<std::string_view>{"--headless", "--frames", "5", "--config", "/etc/c.json", "--screenshot", "s.png"},
        std::vector<std::string_view>{"--headless", "--frames=5", "--config=/etc/c.json", "--screenshot=s.png"}}) {
    // The second argument is where the two forms differ, "--frames" against "--frames=5", so the
    // trace tells which one failed.
    SCOPED_TRACE(arguments[1]);
    const std::optional<ClientOptions> options = Parse(arguments);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 5);
    EXPECT_EQ(options->configFile, "/etc/c.json");
    EXPECT_EQ(options->screenshot, "s.png");
    EXPECT_TRUE(options->configOverrides.empty()) << "a flag is never taken for a configuration key";
  }
}

TEST(ClientArguments, ConfigurationKeysBecomeOverridesInEitherForm) {
  const std::optional<ClientOptions> options =
      Parse({"--data-dir=/tmp/d", "--LoginPort", "18302", "--account-server", "127.0.0.1:18300", "--enableLog=true"});
  ASSERT_TRUE(options);
  // A key and a value given as two arguments are joined with "=", and the overrides keep the order
  // of the command line.
  EXPECT_EQ(options->configOverrides, (std::vector<std::string>{"--data-dir=/tmp/d", "--LoginPort=18302",
                                                                "--account-server=127.0.0.1:18300",
                                                                "--enableLog=true"}));
}

TEST(ClientArguments, HelpStopsWithTheUsage) {
  const std::optional<ClientOptions> options = Parse({"--help"});
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->help);
  const std::string usage = ClientArguments::Usage();
  for (const char* flag : {"--help", "--headless", "--frames N", "--config FILE", "account-server", "LoginPort"}) {
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  }
}

TEST(ClientArguments, AnythingUnknownOrIncompleteIsRefusedByName) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* named;
  };
  // The expected text need only occur somewhere in the error. A following flag is not taken as a
  // value, so "--frames --headless" still lacks its N, and "5x" is refused whole instead of being
  // read as 5.
  for (const Case& c : {
           Case{{"--nosuchkey=1"}, "--nosuchkey"},
           Case{{"--loginport=18302"}, "--loginport"},  // keys are spelt as the file spells them
           Case{{"--bogus"}, "--bogus"},
           Case{{"stray"}, "stray"},
           Case{{"--"}, "--"},
           Case{{"--frames"}, "--frames needs N"},
           Case{{"--frames", "--headless"}, "--frames needs N"},
           Case{{"--frames=0"}, "--frames"},
           Case{{"--frames=5x"}, "--frames"},
           Case{{"--config="}, "--config"},
           Case{{"--headless=yes"}, "--headless takes no value"},
           Case{{"--headless"}, "--headless needs --frames"},
           Case{{"--data-dir"}, "--data-dir needs"},
       }) {
    SCOPED_TRACE(c.arguments.front());
    std::string error;
    EXPECT_FALSE(Parse(c.arguments, &error));
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
}

}  // namespace
