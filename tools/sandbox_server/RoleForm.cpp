/*
 * Turns a role into CBOR bytes and back. Write wraps the role and a version number in one JSON
 * object; Read checks that wrapper first and only then converts the role inside it. The conversion
 * itself runs through the serializers here: optionals become a value or null, protobuf messages
 * become binary values, a map of messages becomes a single packed binary value, and the macro
 * lines handle the plain structs by field name. Serializers report bad input by throwing Json
 * exceptions, which Read turns into a failed result.
 */
#include "RoleForm.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "RoleBook.h"

using Json = nlohmann::json;

namespace nlohmann {

// Nothing is null; something is its value.
template <typename T>
struct adl_serializer<std::optional<T>> {
  static void to_json(Json& json, const std::optional<T>& value) {
    if (value) {
      json = *value;
    } else {
      json = nullptr;
    }
  }
  static void from_json(const Json& json, std::optional<T>& value) {
    if (json.is_null()) {
      // A saved null empties the target, even if it held a value before.
      value.reset();
    } else {
      value = json.get<T>();
    }
  }
};

// A message as its serialized bytes.
template <typename Message>
struct adl_serializer<Message, std::enable_if_t<std::is_base_of_v<google::protobuf::Message, Message>>> {
  static void to_json(Json& json, const Message& message) {
    // ByteSizeLong also caches the sizes of nested messages, which SerializeWithCachedSizesToArray
    // relies on. It has to run first, with no change to the message in between, or the bytes would
    // not fit the buffer.
    Json::binary_t bytes(std::vector<uint8_t>(message.ByteSizeLong()));
    message.SerializeWithCachedSizesToArray(bytes.data());
    json = Json::binary(std::move(bytes));
  }
  static void from_json(const Json& json, Message& message) {
    // get_binary throws on any other kind too, but this text names the message type, and Read
    // passes it on as the reason.
    if (!json.is_binary()) throw Json::type_error::create(302, "a " + message.GetTypeName() + " must be bytes", &json);
    const Json::binary_t& bytes = json.get_binary();
    if (!message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
      throw Json::other_error::create(501, "a " + message.GetTypeName() + " that does not parse", &json);
    }
  }
};

// The messages of a map by key as one run of bytes: each key, the length of
// its message and the message. A long-played role holds thousands, and one
// value for all of them keeps its form quick to make.
template <typename Key, typename Message>
struct adl_serializer<std::map<Key, Message>,
                      std::enable_if_t<std::is_base_of_v<google::protobuf::Message, Message>>> {
  static void to_json(Json& json, const std::map<Key, Message>& messages) {
    std::string bytes;
    {
      // The streams live in a block of their own because the coded stream works in a buffer it
      // borrows from the string and gives the unused end back only when destroyed. Reading bytes
      // before that could pick up stray bytes after the last message.
      google::protobuf::io::StringOutputStream stream(&bytes);
      google::protobuf::io::CodedOutputStream out(&stream);
      for (const auto& [key, message] : messages) {
        // Each entry is written as key, length, message: key 5 with a message of 300 bytes gives
        // 05, AC 02 and then the 300 bytes, 303 in all. A negative key is widened to 64 bits and
        // takes ten bytes; the cast back in from_json restores it.
        out.WriteVarint64(static_cast<uint64_t>(key));
        // This call also fills the cached sizes that the next line serializes with, so it cannot
        // be dropped or moved below it.
        out.WriteVarint64(message.ByteSizeLong());
        message.SerializeWithCachedSizes(&out);
      }
    }
    json = Json::binary(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  static void from_json(const Json& json, std::map<Key, Message>& messages) {
    const std::string what = "the " + Message().GetTypeName() + " messages";
    if (!json.is_binary()) throw Json::type_error::create(302, what + " must be bytes", &json);
    const Json::binary_t& bytes = json.get_binary();
    google::protobuf::io::CodedInputStream in(bytes.data(), static_cast<int>(bytes.size()));
    messages.clear();
    // An empty run is valid and gives an empty map. Otherwise the run must end exactly after a
    // message, since whatever follows is read as the next key.
    while (!in.ExpectAtEnd()) {
      uint64_t key = 0;
      uint64_t length = 0;
      Message message;
      // The length is held against the whole run before it is narrowed to int below; 4294967296
      // would otherwise turn into a limit of 0.
      if (!in.ReadVarint64(&key) || !in.ReadVarint64(&length) || length > bytes.size()) {
        throw Json::other_error::create(501, what + " are cut short", &json);
      }
      // The messages carry no end mark of their own, so without this limit the parser would read
      // on into the next entry's key and length.
      const auto limit = in.PushLimit(static_cast<int>(length));
      // Parsing can stop ahead of the limit, for example at a stray end-group tag. The test for
      // leftover bytes catches that; otherwise the next key would be read from the middle of a
      // message.
      if (!message.ParseFromCodedStream(&in) || !in.ConsumedEntireMessage() || in.BytesUntilLimit() != 0) {
        throw Json::other_error::create(501, what + " do not parse", &json);
      }
      // Restores the limit of the whole run, without which the next key could not be read.
      in.PopLimit(limit);
      // Should a key appear twice, the later message replaces the earlier one.
      messages[static_cast<Key>(key)] = std::move(message);
    }
  }
};

}  // namespace nlohmann

namespace sandbox {

// Every field of every struct of a role, one struct a line. A field left out
// here is lost at every restart; a field missing from a saved form takes the
// struct's default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PendingFight, stageId, diff, times, randomCode, kind)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleBuff, times, expire)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PendingEvent, scrollId, eventId, type)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EquipLoadout, used, slots)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleEquipment, pieces, loadouts, developments)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleCharacter, skins, wornSkin, alchemy, alchemyLevel, alchemyCount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleTower, stageId, maxLayer, resetNum, reviveNum, alive)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleDungeon, num, stageIds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleOffline, lastSeen, expMinutes, coinMinutes)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleStagePlays, tower, dungeons, offline, away)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RolePets, pets, fightTeam, adventureTeam, catchesLeft, adventureStart,
                                                nextPetId, caught)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleOrder, number, callId, shopId, chargeId, confirmed)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleCard, buyTime, receiveTime)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleCharge, orders, ordersMade, chargeIds, vipGiftIds, gifts,
                                                giftsIndefinite, cards, vipExp, basinNum)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleQuests, status, counted, finishedAt, told, resets)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleDeify, open, level, points, values)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleMail, mails, nextId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleArena, ladder, used, bought, worshipped, kingWorships, kingSince,
                                                opponent)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleWorldBoss, startTime, endTime, hp, damage, cdTime, reviveNum,
                                                inFight, lastPeriod, finalBlow)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleWildBoss, hp, status, reviveTime, killedCdTime, fought, damage,
                                                kills)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleBosses, world, wild, ticketsBought, challengesUsed, wildFight)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleTitle, worn, time)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RolePanels, skillSlots, titles)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SpreadBoss, stageId, star)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RolePractice, status, diff, lastStage, nextStage, score, runsToday,
                                                best)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleTrials, demonUsed, spreadUsed, spreadBosses, practice, eventsDrawn)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleCollection, equip, magic, pets, redPets)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RoleDice::State, generator, fixed, nextFixed)
void to_json(Json& json, const RoleDice& dice) { json = dice.Saved(); }
// The dice are saved through their State struct, so Saved and Restored must agree on what the
// fields in its line above mean.
void from_json(const Json& json, RoleDice& dice) { dice = RoleDice::Restored(json.get<RoleDice::State>()); }
// The member names are the keys of the saved object: renaming one makes older forms lose that
// value without an error, as the default steps in. A field that is present but cannot be converted
// throws instead, and Read then refuses the whole role.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Role, userId, roleId, name, level, exp, clearedStage, createTime,
                                                loginTime, items, treasures, fight, adventureOffer, vipLevel,
                                                buyNumType2, buffs, redeemedGiftCodes, equipment, character,
                                                treasureFight, randomEvent, plays, pets, charge, quests, signDay,
                                                signTime, gameDay, gameWeek, deify, mail, arena, bosses, panels,
                                                vipWings, smelts, trials, dice, collection)

namespace RoleForm {

std::string Write(const Role& role) {
  std::string form;
  // Both inner lists start with a string, so the library builds an object with two members here,
  // not an array.
  Json::to_cbor(Json {{"version", kVersion}, {"role", role}}, form);
  return form;
}

platform::Result<Role> Read(std::string_view form) {
  using R = platform::Result<Role>;
  // The first flag refuses bytes left over after the value; the second makes broken input come
  // back as a discarded value instead of an exception, which the next line tests.
  const Json json = Json::from_cbor(form, true, false);
  if (json.is_discarded() || !json.is_object()) return R::Fail("not the saved form of a role");
  const auto version = json.find("version");
  if (version == json.end() || !version->is_number_integer()) return R::Fail("no version");
  // Read as 64 bits so that a large number is refused as it stands: 4294967297 narrowed to 32 bits
  // would pass as version 1.
  if (version->get<int64_t>() < 1 || version->get<int64_t>() > kVersion) {
    return R::Fail("version " + version->dump() + ", this server reads 1 to " + std::to_string(kVersion));
  }
  const auto role = json.find("role");
  if (role == json.end() || !role->is_object()) return R::Fail("no role");
  // The conversion fills a new Role, so a throw halfway through leaves no partly read role with
  // the caller. The handler takes the library's own errors and those thrown by the message
  // serializers alike.
  try {
    return R::Ok(role->get<Role>());
  } catch (const Json::exception& error) {
    return R::Fail(error.what());
  }
}

}  // namespace RoleForm
}  // namespace sandbox
