/*
 * Checks that a message registry maps a direction and number to a protobuf type and back, and can
 * create, parse and describe messages by that pair. Apart from the duplicate-id test, which builds
 * its own registry, the tests read the shared generated one through a const reference, so they
 * need no setup or order. Lookups that miss give nullopt or null, while a failed parse yields a
 * false result with an error text.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "proto/MessageRegistry.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Item.pb.h"
#include "proto/client/Mail.pb.h"
#include "proto/client/Pet.pb.h"
#include "proto/client/SignIn.pb.h"

namespace {

namespace gpb = google::protobuf;
namespace msg = com::halcyon::protomsg;

constexpr auto kCS = MessageDirection::ClientToServer;
constexpr auto kSC = MessageDirection::ServerToClient;

const MessageRegistry& Registry() { return MessageRegistry::Generated(); }

TEST(MessageRegistry, FindsTheIdOfATypeAndNoneForSubMessages) {
  EXPECT_EQ(Registry().IdOf<msg::CSHeartbeat>(), (MessageKey{kCS, 1}));
  EXPECT_EQ(Registry().IdOf<msg::SCHeartbeat>(), (MessageKey{kSC, 2}));
  EXPECT_EQ(Registry().IdOf(msg::SCSignIn()), (MessageKey{kSC, 235}));
  EXPECT_EQ(Registry().IdOf<msg::ItemView>(), std::nullopt);
}

// The same number names different messages in the two directions; the pet replies are
// shifted against their requests.
TEST(MessageRegistry, KeepsTheTwoDirectionsApart) {
  struct Case {
    MessageDirection direction;
    int id;
    const char* message;  // nullptr: no message carries the id
  };
  // No fixed offset leads from a request to its reply: SignIn goes 232 to 235, PetFree 627 to 626,
  // and PetAdventureTeam 630 to 628. The null rows probe gaps, including numbers used only in the
  // other direction, such as SC 503 and CS 626.
  const Case cases[] = {
      {kCS, 232, "CSSignIn"},           {kSC, 235, "SCSignIn"},
      {kCS, 627, "CSPetFree"},          {kSC, 626, "SCPetFree"},
      {kCS, 630, "CSPetAdventureTeam"}, {kSC, 630, "SCPetInfoUpdate"},
      {kSC, 628, "SCPetAdventureTeam"}, {kCS, 503, "CSQuestReset"},
      {kSC, 504, "SCQuestReset"},       {kSC, 503, nullptr},
      {kCS, 626, nullptr},              {kCS, 629, nullptr},
      {kCS, 408, nullptr},              {kSC, 0, nullptr},
  };
  for (const Case& c : cases) {
    const gpb::Descriptor* found = Registry().Find(c.direction, c.id);
    const std::string what = Registry().Describe(c.direction, c.id);
    if (c.message == nullptr) {
      EXPECT_EQ(found, nullptr) << what;
      EXPECT_EQ(Registry().New(c.direction, c.id), nullptr) << what;
    } else {
      // ASSERT leaves the test here, because the next line would dereference a null descriptor.
      ASSERT_NE(found, nullptr) << what;
      EXPECT_EQ(found->name(), c.message);
    }
  }
  EXPECT_EQ(Registry().Describe(kSC, 235), "SCSignIn (SC 235)");
  EXPECT_EQ(Registry().Describe(kSC, 503), "unknown SC 503");
}

TEST(MessageRegistry, BuildsSerialisesAndParsesAMessageById) {
  std::unique_ptr<gpb::Message> made = Registry().New(kCS, 525);
  ASSERT_NE(made, nullptr);
  // The cast succeeds only if New built the generated C++ class; a dynamic message of the same
  // type would give null.
  auto* request = dynamic_cast<msg::CSMailDel*>(made.get());
  ASSERT_NE(request, nullptr);
  request->add_id(INT64_MAX);
  request->add_id(-7);
  const std::string body = made->SerializeAsString();

  ParsedMessage parsed = Registry().Parse(kCS, 525, body);
  ASSERT_TRUE(parsed) << parsed.error;
  const auto& back = dynamic_cast<const msg::CSMailDel&>(*parsed.message);
  ASSERT_EQ(back.id_size(), 2);
  EXPECT_EQ(back.id(0), INT64_MAX);
  EXPECT_EQ(back.id(1), -7);
  EXPECT_EQ(Registry().IdOf(*parsed.message), (MessageKey{kCS, 525}));
}

TEST(MessageRegistry, EmptyBodyParsesAsAllDefaults) {
  const std::array<std::uint8_t, 0> none{};
  ParsedMessage parsed = Registry().Parse(kSC, 2, none);
  ASSERT_TRUE(parsed) << parsed.error;
  EXPECT_EQ(parsed.message->GetDescriptor(), msg::SCHeartbeat::descriptor());
}

TEST(MessageRegistry, ParseFailsForUnknownIdsAndBrokenBodies) {
  // An empty body is valid for a known id, so this failure can only come from the id lookup.
  ParsedMessage unknown = Registry().Parse(kSC, 503, std::string());
  EXPECT_FALSE(unknown);
  EXPECT_EQ(unknown.error, "no message has id SC 503");

  // Field 1 announced as 5 bytes long, but the body ends after 1.
  ParsedMessage truncated = Registry().Parse(kSC, 301, std::string("\x0a\x05\x08", 3));
  EXPECT_FALSE(truncated);
  EXPECT_NE(truncated.error.find("SCItemUpdate (SC 301)"), std::string::npos) << truncated.error;
}

TEST(MessageRegistry, ReportsIdsClaimedTwiceAndKeepsTheFirst) {
  const gpb::FileDescriptor* item = msg::ItemPB::descriptor()->file();
  // Listing one file twice makes each of its ids collide with itself, which needs no special
  // fixture.
  const gpb::FileDescriptor* files[] = {item, item};
  const MessageRegistry twice = MessageRegistry::Build(files, *gpb::MessageFactory::generated_factory());
  // Item.proto holds twelve messages with ids.
  EXPECT_EQ(twice.Conflicts().size(), 12u);
  // Count is per direction, so the sum covers the whole file. It stays at 12, not 24, because a
  // repeated claim goes to Conflicts and adds no entry.
  EXPECT_EQ(twice.Count(kCS) + twice.Count(kSC), 12u);
  EXPECT_EQ(twice.Find(kSC, 301), msg::SCItemUpdate::descriptor());
}

}  // namespace
