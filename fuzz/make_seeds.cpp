// Writes the seed corpora of the fuzz targets from the sample data: the sample
// tables, the packed manifest, the local game server's replies to a new
// player (the login snapshot, an adventure begun and ended) alone and over
// every window, server numbers that once did harm, account replies as the
// local account server words them, SDK texts, rich texts, the configuration
// and local files. Run as
//   fuzz_make_seeds <source folder> <build folder>
// and commit what changes in fuzz/corpus. Not a fuzz target.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "PlayerSnapshot.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "app/ClientConfig.h"
#include "net/NetPackage.h"
#include "platform/DesCipher.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/Login.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Arena.pb.h"
#include "proto/client/Notice.pb.h"
#include "proto/client/Stage.pb.h"
#include "proto/client/WorldBoss.pb.h"

namespace pb = com::halcyon::protomsg;
namespace fs = std::filesystem;

namespace {

// Every seed goes below this folder. It is empty until main sets it, so main must do that before
// it calls a function that writes seeds.
fs::path corpus;

// Puts one input at corpus/target/name. A file already there under that name is replaced, so a
// second run renews the seeds in place, but a seed whose name is no longer written stays until it
// is deleted by hand.
void Write(const std::string& target, const std::string& name, std::string_view bytes) {
  fs::create_directories(corpus / target);
  // Binary mode keeps zero bytes and line ends as they are. The stream is a temporary, so the file
  // is flushed and closed when the statement ends.
  std::ofstream(corpus / target / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Serialized(const google::protobuf::MessageLite& message) { return message.SerializeAsString(); }

// Builds the bytes of one frame as the game server would send them. The package gets a view of the
// body, not a string, and its bytes are taken only after Build has run.
std::string Frame(int32_t id, const std::string& body, const platform::DesCipher& cipher) {
  NetPackage package = NetPackage::Make(id, 5, std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()),
                                        cipher);
  package.Build();
  return {package.PackageBytes.begin(), package.PackageBytes.end()};
}

// Splits at '\n' alone: a '\r' before it stays on the line, and a newline at the very end adds no
// empty line. A file that cannot be opened gives no lines.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Makes one seed a table: the file's name without .csv on the first line, then up to seven lines
// of the file, which is the four header lines and three rows. A shorter table gives what it has.
void TableSeeds(const fs::path& source) {
  for (const auto& entry : fs::directory_iterator(source / "resources" / "tables")) {
    if (entry.path().extension() != ".csv") continue;
    const auto lines = Lines(entry.path());
    std::string seed = entry.path().stem().string() + "\n";
    // The four header lines and a few rows: enough to reach every column.
    for (std::size_t i = 0; i < lines.size() && i < 7; ++i) seed += lines[i] + "\n";
    Write("tables", entry.path().stem().string(), seed);
  }
}

// One message of the windows target: a raw id, two bytes of length, the body.
std::string WindowMessage(int32_t id, const std::string& body) {
  // This byte says that a raw id follows. The dispatch seeds use the same value, one above their
  // largest index of 0x7F.
  std::string message = "\x80";
  // The id goes out highest byte first: 1001 is 0x000003E9 and becomes 00 00 03 E9.
  for (int shift = 24; shift >= 0; shift -= 8) message += static_cast<char>((id >> shift) & 0xFF);
  // The length must fit two bytes, so a longer body is cut to 65535 bytes. The number written and
  // the cut below use the same value and must stay equal, or the next message would be looked for
  // in the wrong place. A body of 300 bytes is written as 01 2C.
  const auto length = static_cast<uint16_t>(std::min<std::size_t>(body.size(), 0xFFFF));
  message += static_cast<char>(length >> 8);
  message += static_cast<char>(length & 0xFF);
  return message + body.substr(0, length);
}

// The windows target: every window id (the ways of the popup and the
// development window too) with the road's replies, and the server numbers
// that once drove an allocation or a signed overflow, each over the window
// that draws it.
void WindowSeeds(const std::vector<std::pair<int32_t, std::string>>& replies) {
  // The replies are joined once, in the order given, and the same run of messages is put behind
  // each window and way.
  std::string road;
  for (const auto& [id, body] : replies) road += WindowMessage(id, body);
  for (int window = 1; window <= 73; ++window) {
    // Window 24 gets ways 0 to 10, window 20 ways 0 to 3 and the others way 0 alone, which makes
    // 71 + 11 + 4 = 86 seeds.
    const int ways = window == 24 ? 11 : window == 20 ? 4 : 1;
    for (int way = 0; way < ways; ++way) {
      // The braces build a string of exactly two characters, so a way of 0 is kept as a zero byte
      // and does not end the string. Window 24 with way 10 starts with the bytes 18 0A.
      Write("windows", "window-" + std::to_string(window) + "-" + std::to_string(way),
            std::string{static_cast<char>(window), static_cast<char>(way)} + road);
    }
  }
  // The largest 32-bit number, 2147483647: adding even one to it in signed arithmetic overflows.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Same layout as the seeds above, with the way fixed at 0 and only the messages given, so each
  // seed holds just the number it is about.
  const auto seed = [](int window, const std::vector<std::pair<int32_t, std::string>>& messages) {
    std::string bytes{static_cast<char>(window), '\0'};
    for (const auto& [id, body] : messages) bytes += WindowMessage(id, body);
    return bytes;
  };
  pb::SCMarquee marquee;
  pb::Marquee* broadcast = marquee.add_marquees();
  broadcast->set_id(0);
  broadcast->set_content("公告");
  broadcast->set_times(kMax);
  Write("windows", "marquee-times", seed(2, {{pb::SC_MARQUEE, Serialized(marquee)}}));

  pb::SCArenaList arena;
  arena.set_myrank(kMax);
  // The entry belongs to the arena message. It is filled in first and then copied into the second
  // list, so both messages carry the same player with the same rank.
  pb::ArenaPB* entry = arena.add_ranklist();
  entry->set_rank(kMax);
  entry->mutable_baseinfo()->set_id(5);
  pb::SCArenaRank ranks;
  *ranks.add_ranklist() = *entry;
  Write("windows", "arena-rank",
        seed(61, {{pb::SC_ARENA_LIST, Serialized(arena)}, {pb::SC_ARENA_RANK, Serialized(ranks)}}));

  // The largest rank is sent twice, in the panel's personal part and in the fight message, because
  // either can bring a rank to the window.
  pb::SCWorldBossPanel panel;
  panel.mutable_boospb()->set_bossid(1);
  panel.mutable_personalpb()->set_rank(kMax);
  pb::SCWorldBossFight fight;
  fight.set_myrank(kMax);
  Write("windows", "world-boss-rank",
        seed(62, {{pb::SC_WORLD_BOSS_PANEL, Serialized(panel)}, {pb::SC_WORLD_BOSS_FIGHT, Serialized(fight)}}));

  // Here the lowest number is used, -2147483648: taking one from it or negating it overflows.
  pb::SCStageAbyssReset reset;
  reset.mutable_abyss()->set_resetnum(std::numeric_limits<int32_t>::min());
  reset.mutable_abyss()->set_maxlayer(std::numeric_limits<int32_t>::min());
  Write("windows", "tower-reset", seed(40, {{pb::SC_STAGE_ABYSS_RESET, Serialized(reset)}}));

  pb::SCStageAdventureBegin begun;
  begun.set_stageid(1001);
  begun.mutable_adventure()->set_id(1001);
  begun.mutable_adventure()->set_times(kMax);
  Write("windows", "adventure-times", seed(11, {{pb::SC_STAGE_ADVENTURE_BEGIN, Serialized(begun)}}));
}

// Builds a new player's replies once and uses the same bodies for three targets: enciphered frames
// for net_stream, raw id and body for dispatch, and messages with a length for windows.
void ServerSeeds(const fs::path& build) {
  // The configuration comes first because its table key is needed to load the sample world.
  const ClientConfig config = *ClientConfig::Load((build / "resources" / "config" / "client.json").string()).config;
  const auto world = sandbox::SampleWorld::Load(build / "data" / "raw", config.tableKey);
  // Without the sample world there are no replies to build, so the run ends here with status 1.
  // The table seeds are already written by then, the seeds after this point are not.
  if (!world) {
    std::cerr << world.Error() << "\n";
    std::exit(1);
  }
  // The role belongs to user 7, the same user the login reply below names.
  sandbox::Role role;
  role.userId = 7;
  role.roleId = sandbox::RoleBook::kRoleIdBase + 7;
  role.name = "旅人7";
  for (const auto& [item, count] : world.Value().startItems) role.items[item] = count;
  pb::SCEnterGameSuccess entered;
  entered.set_userid(7);
  pb::SCStageAdventureBegin begun;
  begun.set_stageid(1001);
  // This is 2^53 + 1, the first whole number a double cannot hold: passed through one it would
  // come back as 9007199254740992.
  begun.set_randomcode(9007199254740993);
  begun.mutable_adventure()->set_times(1);
  pb::SCStageAdventureEnd ended;
  ended.set_stageid(1001);
  ended.set_result(true);
  ended.mutable_adventure()->set_id(1001);
  ended.mutable_spread()->set_id(3);
  auto* view = ended.add_views();
  view->set_csvid(100001);
  view->set_count(500);
  pb::SCHumanTextCode code;
  code.set_id(9999);
  // The order is that of play: login, the player's details, the adventure begun, then ended. The
  // joined seeds keep it. The heartbeat has no field set, so its body is empty.
  const std::vector<std::pair<int32_t, std::string>> replies = {
      {pb::SC_ENTER_GAME_SUCCESS, Serialized(entered)},
      {pb::SC_HUMAN_DETAIL_INFO, Serialized(sandbox::BuildDetailInfo(world.Value(), role))},
      {pb::SC_STAGE_ADVENTURE_BEGIN, Serialized(begun)},
      {pb::SC_STAGE_ADVENTURE_END, Serialized(ended)},
      {pb::SC_HUMAN_TEXT_CODE, Serialized(code)},
      {pb::SC_HEART_BEAT, Serialized(pb::SCHeartbeat())},
  };

  // The stream: each reply alone, and all of them back to back, a few bytes a frame.
  const auto cipher = platform::DesCipher::FromText("12345678").Value();
  std::string all;
  // The cipher's key has to equal kBodyKey in net_stream.cpp, or the target could not decipher
  // these bodies.
  for (const auto& [id, body] : replies) {
    // The first byte is the target's arrival rate, taken modulo 64 plus one: 0x07 lets 8 bytes
    // arrive per frame.
    Write("net_stream", "reply-" + std::to_string(id), std::string(1, '\x07') + Frame(id, body, cipher));
    all += Frame(id, body, cipher);
  }
  // 0x10 gives 17 bytes per frame, so the pieces do not line up with the ends of the messages.
  Write("net_stream", "road", std::string(1, '\x10') + all);

  // Dispatch: each of the ids listeners handle (picked by index) with an empty
  // body, which parses as every message, and the replies under their own ids.
  for (int pick = 0; pick < 0x80; ++pick) Write("dispatch", "empty-" + std::to_string(pick), std::string(1, static_cast<char>(pick)));
  // Unlike a window message, this one has no length: the body runs to the end of the input.
  for (const auto& [id, body] : replies) {
    std::string seed = "\x80";
    for (int shift = 24; shift >= 0; shift -= 8) seed += static_cast<char>((id >> shift) & 0xFF);
    Write("dispatch", "reply-" + std::to_string(id), seed + body);
  }

  WindowSeeds(replies);

  // The packed file goes in unchanged and without a leading byte, since the manifest target reads
  // its whole input as lines.
  std::ifstream manifest(build / "data" / "raw" / "ZZZQLCBFILE", std::ios::binary);
  Write("manifest", "sample", std::string(std::istreambuf_iterator<char>(manifest), {}));
}

void TextSeeds() {
  // Three odd lines: a key that climbs out of its folder, an absolute key, and a line with a fifth
  // field after the usual four.
  Write("manifest", "bad-keys", "../up|AB|1|0\n/abs|AB|1|1\nok/file.cb|0123456789ABCDEF0123456789ABCDEF|12|1|extra\n");
  const std::vector<std::pair<std::string, std::string>> replies = {
      {"version", R"({"ret":0,"version":{"clientUrl":"","clientVersion":"1.0.0","gateUrl":"127.0.0.1:17302","mark":"","resUrl":"http://127.0.0.1:17301/","resVersion":"1.0.0","type":0}})"},
      {"register", R"({"ret":0,"user":{"userId":7,"userName":"tester","token":"0f1e2d3c4b5a69788796a5b4c3d2e1f0","age":0}})"},
      {"login", R"({"ret":0,"user":{"userId":7,"userName":"tester","token":"0f1e2d3c4b5a69788796a5b4c3d2e1f0","age":30}})"},
      {"androidlogin", R"({"ret":1007})"},
      {"delete", R"({"ret":0})"},
      {"realname", R"({"ret":0,"user":{"userId":7,"age":74}})"},
      {"notice", R"({"ret":0,"notices":[{"id":1,"title":"t","content":"c","createTime":1717243200,"effectTime":1717243200}]})"},
      {"server", R"({"ret":0,"humans":[{"humanId":100007,"userId":7,"name":"旅人7","level":1,"serverUID":1,"loginTime":0,"deifyLevel":0}],"servers":[{"id":1,"name":"本地测试服","channel":0,"type":0,"status":1,"createTime":0,"openTime":0,"combineId":1}]})"},
  };
  // The first byte is the reply's place in the list above, 0 for version up to 7 for server.
  // Putting a reply in the middle shifts the number of each one after it.
  for (std::size_t i = 0; i < replies.size(); ++i) {
    Write("account_replies", replies[i].first, std::string(1, static_cast<char>(i)) + replies[i].second);
  }
  Write("sdk_payload", "login", R"({"funcId":1,"ret":0,"data":"{\"openid\":\"o1\",\"token\":\"t1\"}"})");
  // Here ret is a string where the login text has a number, and the receipt at the end of the
  // order holds commas, the same character that parts the order's fields.
  Write("sdk_payload", "pay", R"({"funcId":5,"ret":"0","data":"{}","order":"f0,order1,f2,tx1,receipt,with,commas"})");
  Write("sdk_payload", "null", "null");
  Write("sdk_payload", "purchase", "f0,order1,f2,tx1,receipt");
  // An even first byte makes the target take the rest as the archive file on disk. An odd one, as
  // in the next seed, makes it take the rest as an order text.
  Write("local_archive", "file", std::string(1, '\0') + "garbled archive bytes");
  Write("local_archive", "order", std::string(1, '\1') + "f0,order1,f2,tx1,receipt");
  // The std::string in front turns each + into a join. A bare literal plus '\0' would be pointer
  // arithmetic.
  Write("saved_accounts", "list", std::string("alice_bob\n") + '\0' + "carol\n" + '\1' + "carol\n" + '\0' + "d_e\n" +
                                      '\2' + "bob\n");
  // These names hold an underscore, a lone percent sign and %5F, which is the percent-escape of an
  // underscore.
  Write("saved_accounts", "separator", std::string("a%5Fb_c\n") + '\0' + "bob_smith\n" + '\0' + "100%\n" + '\2' +
                                           "bob_smith\n");
  // The two leading bytes are font size and wrap width: 0x1E gives size 31 and 0x40 gives 64 * 4 =
  // 256 units.
  Write("rich_text", "tags", std::string("\x1e\x40") + "<color=#FF0000>红色</color>的<color=#00ff00FF>名字</color>");
  // The target's reveal check turns each '$' into a line break. The word of 26 letters has no
  // space to break at.
  Write("rich_text", "notice", std::string("\x18\x80") + "第一行$第二行 has a very long word abcdefghijklmnopqrstuvwxyz$");
  // The tags cross instead of nesting, and the last colour has only two digits.
  Write("rich_text", "noparse", std::string("\x10\x20") + "<noparse><color=#FF0000></noparse></color><color=#12>");
  Write("settings", "value-text", std::string(1, '\1') + "curUserAccountHVK\n" + '\0' + "alice_bob");
  // The length is given because the value holds zero bytes, at which a plain literal would end.
  // The four bytes are 2 with the lowest byte first.
  Write("settings", "value-int", std::string(1, '\1') + "QuillHVKLanguage\n" + '\1' + std::string("\2\0\0\0", 4));
  // Octal 77 is 0x3F, so with the lowest byte first the value is 0x3F000000, the float 0.5.
  Write("settings", "value-float", std::string(1, '\1') + "BgmVolume\n" + '\2' + std::string("\0\0\0\77", 4));
  // Requests as the client's HTTP library sends them to the local servers,
  // and the framings the listener must read as the library behind it does.
  Write("http_frame", "version", "POST /account/version HTTP/1.1\r\nHost: 127.0.0.1:17300\r\nAccept: */*\r\n"
                                 "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 9\r\n\r\nchannel=1");
  Write("http_frame", "manifest", "GET /Android/1.0.0/ZZZQLCBFILE HTTP/1.1\r\nHost: 127.0.0.1:17301\r\nAccept: */*\r\n\r\n");
  Write("http_frame", "expect", "POST /store/pay HTTP/1.1\r\nHost: a\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n{}");
  // Two requests in one run of bytes: the second begins right after the blank line that ends the
  // first, which has no body.
  Write("http_frame", "pipelined", "GET /ZZZhash HTTP/1.1\r\nHost: a\r\n\r\nPOST /account/login HTTP/1.1\r\n"
                                   "Content-Length: 3\r\n\r\na=1");
  // The X-A line ends in a lone '\n'. Whether that counts as a line end decides whether
  // Transfer-Encoding is a header of its own, and so whether the body is one chunk of three bytes.
  Write("http_frame", "bare-lf", "POST /store/pay HTTP/1.1\r\nX-A: 1\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n");
  // %2D is a hyphen, so the Expect value reads 100-continue only if header values are unescaped.
  Write("http_frame", "escaped", "POST /a HTTP/1.1\r\nX-B: a%20b\r\nExpect: 100%2Dcontinue\r\nContent-Length: 1\r\n\r\nx");
}

// The configuration file as the build installs it, then a command line.
void ConfigSeeds(const fs::path& build) {
  std::ifstream in(build / "resources" / "config" / "client.json", std::ios::binary);
  const std::string file(std::istreambuf_iterator<char>(in), {});
  Write("client_config", "installed", file);
  // A zero byte parts the file from the arguments, which follow one to a line. Both forms occur:
  // the value on the next line and the value after '='.
  Write("client_config", "overrides",
        file + '\0' + "--headless\n--frames\n30\n--account-server=127.0.0.1:18450\n--LoginPort\n18452\n"
                     "--enableLog=true\n--data-dir\n/tmp/client\n");
  // Ports 1 and 65535 are the ends of the usable range, and 0017300 is 17300 with leading zeros.
  Write("client_config", "small", std::string(R"({"accountServer":{"port":17300},"releaseAddresses":[)"
                                               R"({"host":"a","port":1},{"host":"b","port":65535}]})") +
                                       '\0' + "--account-server=h:0017300\n");
}

// SQLite writes the database itself, so it is made in the temporary folder and its bytes are
// copied into the corpus. A file left from an earlier run is removed first, or CREATE TABLE would
// meet the old table.
void SettingsFileSeed() {
  const fs::path file = fs::temp_directory_path() / "fuzz-seed-settings.sqlite";
  fs::remove(file);
  sqlite3* database = nullptr;
  sqlite3_open(file.c_str(), &database);
  // The value column has no declared type, so SQLite keeps each value as given: a text, an integer
  // and a real. WITHOUT ROWID needs the primary key.
  sqlite3_exec(database,
               "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
               "INSERT INTO settings VALUES ('curUserAccountHVK', 'alice'), ('QuillHVKLanguage', 2), ('BgmVolume', 0.5);",
               nullptr, nullptr, nullptr);
  // Closed before the file is read and removed, so SQLite no longer holds it.
  sqlite3_close(database);
  std::ifstream in(file, std::ios::binary);
  // The leading zero byte marks a whole settings file. The value seeds above start with 1.
  Write("settings", "file", std::string(1, '\0') + std::string(std::istreambuf_iterator<char>(in), {}));
  fs::remove(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fuzz_make_seeds <source folder> <build folder>\n";
    return 2;
  }
  // Seeds go into the source tree, since they are committed, while the build folder is only read.
  corpus = fs::path(argv[1]) / "fuzz" / "corpus";
  TableSeeds(argv[1]);
  ServerSeeds(argv[2]);
  TextSeeds();
  ConfigSeeds(argv[2]);
  SettingsFileSeed();
  return 0;
}
