// How fast game-server messages are decoded against raw DES of the same
// bytes. The stream is recorded at start-up: a large player snapshot built
// from the sample tables (every item stack, several copies of every piece of
// equipment, skins, quests, buffs) and a mix of small replies (heartbeats,
// server times, marquees), framed and encrypted as the server sends them, and
// handed over in reads of uneven sizes that split frames and merge several
// into one. The decoder is the client's own: frame splitting and DES in
// NetPackage, then (for "decode") the parse of each body as its message type,
// the way the listeners parse what they are handed (ProxyMessage::Parse).
// The baseline is nettle's DES-ECB over the same cipher text with the key
// schedule made once; the speed ratio is baseline time / decoder time.
#include <benchmark/benchmark.h>
#include <nettle/des.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "SampleConfig.h"
#include "PlayerSnapshot.h"
#include "RoleBook.h"
#include "SampleWorld.h"
#include "data/TableFile.h"
#include "net/DataHelperFrame.h"
#include "net/NetPackage.h"
#include "net/listeners/ProxyMessage.h"
#include "platform/DesCipher.h"
#include "platform/TcpSocket.h"
#include "proto/MessageRegistry.h"
#include "proto/client/Common.pb.h"
#include "proto/client/Heartbeat.pb.h"
#include "proto/client/Human.pb.h"
#include "proto/client/MessageType.pb.h"
#include "proto/client/Notice.pb.h"

namespace {

namespace fs = std::filesystem;
namespace pb = com::halcyon::protomsg;

constexpr int kSmallReplies = 300;
constexpr int kEquipCopies = 30;
// Read sizes, in turn: some split a frame (even its header), some take
// several frames at once.
constexpr std::array<std::size_t, 9> kReadSizes = {3, 9, 1000, 13, 4096, 64, 65536, 7, 700};

// The ids in the first column of a packed table's data rows.
std::vector<int32_t> TableIds(const std::string& table) {
  const fs::path path = fs::path(CLIENT_BINARY_DIR) / "data" / "raw" / (table + ".cb");
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<int32_t> ids;
  const std::vector<std::string> lines = TableFile::DecodeLines(std::move(bytes), bench::SampleConfig().tableKey);
  for (std::size_t i = 4; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    ids.push_back(std::stoi(line.substr(0, line.find(','))));
  }
  return ids;
}

pb::SCHumanDetailInfo LargeSnapshot() {
  auto world = sandbox::SampleWorld::Load(fs::path(CLIENT_BINARY_DIR) / "data" / "raw", bench::SampleConfig().tableKey);
  if (!world) throw std::runtime_error("no sample world: " + world.Error());
  sandbox::Role role;
  role.userId = 7;
  role.roleId = sandbox::RoleBook::kRoleIdBase + 7;
  role.name = "晨光勇者";
  role.level = 60;
  for (int32_t item : TableIds("item")) role.items[item] = 1000 + item % 977;
  pb::SCHumanDetailInfo info = sandbox::BuildDetailInfo(world.Value(), role);
  int32_t equipId = 100;
  for (int copy = 0; copy < kEquipCopies; ++copy) {
    for (int32_t csvId : TableIds("equip")) {
      pb::EquipPB* equip = info.add_equips();
      equip->set_id(++equipId);
      equip->set_csvid(csvId);
      equip->set_level(1 + copy * 10);
      equip->set_quality(copy % 5);
      for (int buff = 0; buff < 3; ++buff) equip->add_qualitybuffid(1000 + buff);
      equip->mutable_common()->set_star(copy);
    }
  }
  for (int32_t skin : TableIds("skin")) {
    pb::SkinPB* owned = info.add_skins();
    owned->set_id(skin);
    owned->set_level(3);
  }
  for (int32_t quest : TableIds("quest")) {
    pb::QuestPB* task = info.add_quests();
    task->set_id(quest);
    task->set_progress(quest % 10);
  }
  for (int32_t buff = 1; buff <= 40; ++buff) {
    pb::BuffPB* held = info.add_buffs();
    held->set_id(buff);
    held->set_expire(1709600707 + buff);
  }
  return info;
}

// The frames of the stream, back to back, and their cipher text alone.
struct RecordedStream {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> cipherText;
  int frames = 0;
};

RecordedStream Record() {
  auto cipher = platform::DesCipher::FromText(bench::SampleConfig().bodyKey);
  if (!cipher) throw std::runtime_error("no body cipher: " + cipher.Error());
  RecordedStream stream;
  const MessageRegistry& registry = MessageRegistry::Generated();
  auto add = [&](const google::protobuf::Message& message) {
    const std::optional<MessageKey> key = registry.IdOf(message);
    if (!key) throw std::runtime_error("no id for " + message.GetTypeName());
    const std::string body = message.SerializeAsString();
    const std::vector<uint8_t> encrypted =
        cipher.Value().Encrypt({reinterpret_cast<const uint8_t*>(body.data()), body.size()});
    const std::vector<uint8_t> frame = DataHelper::PackageMessage(key->id, NetPackage::kDefaultServerType, encrypted);
    stream.bytes.insert(stream.bytes.end(), frame.begin(), frame.end());
    stream.cipherText.insert(stream.cipherText.end(), encrypted.begin(), encrypted.end());
    ++stream.frames;
  };
  add(LargeSnapshot());
  for (int i = 0; i < kSmallReplies; ++i) {
    switch (i % 3) {
      case 0:
        add(pb::SCHeartbeat());
        break;
      case 1: {
        pb::SCGameTimeUpdate time;
        time.set_servertime(1709600707 + i);
        add(time);
        break;
      }
      default: {
        pb::SCMarquee marquee;
        pb::Marquee* line = marquee.add_marquees();
        line->set_id(i);
        line->set_content("恭喜玩家 晨光勇者 获得 传说装备！");
        line->set_times(2);
        add(marquee);
      }
    }
  }
  return stream;
}

const RecordedStream& Stream() {
  static const RecordedStream stream = Record();
  return stream;
}

// Plays a recorded stream back: bytes "arrive" in reads of kReadSizes, the
// next read once the reader has taken what had arrived.
class ReplaySocket final : public platform::TcpSocket {
 public:
  explicit ReplaySocket(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  [[nodiscard]] bool AtEnd() const { return consumed_ == bytes_.size(); }

  platform::ConnectStatus BeginConnect(const std::string&, std::uint16_t) override {
    return platform::ConnectStatus::Connected;
  }
  platform::ConnectStatus PollConnect() override { return platform::ConnectStatus::Connected; }
  bool IsConnected() const override { return true; }
  platform::IoResult Available() override {
    if (consumed_ == arrived_) {
      arrived_ = std::min(bytes_.size(), arrived_ + kReadSizes[read_++ % kReadSizes.size()]);
    }
    return {arrived_ - consumed_, platform::IoStatus::Ok, {}};
  }
  platform::IoResult Receive(std::span<std::uint8_t> buffer) override {
    const std::size_t count = std::min(buffer.size(), arrived_ - consumed_);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(consumed_), count, buffer.begin());
    consumed_ += count;
    return {count, platform::IoStatus::Ok, {}};
  }
  platform::IoResult Send(std::span<const std::uint8_t> data) override { return {data.size(), platform::IoStatus::Ok, {}}; }
  void Close() override {}
  std::optional<platform::Endpoint> RemoteEndpoint() const override { return std::nullopt; }
  const std::string& LastError() const override { return error_; }

 private:
  const std::vector<uint8_t>& bytes_;
  std::size_t arrived_ = 0;
  std::size_t consumed_ = 0;
  std::size_t read_ = 0;
  std::string error_;
};

template <typename Message>
bool ParseAs(const NetPackage& package) {
  const auto message = ProxyMessage::Parse<Message>(package, "bench");
  if (!message) return false;
  benchmark::DoNotOptimize(&*message);
  return true;
}

// The body parsed as the listener of its id parses it; false when it does
// not parse or no listener here takes the id.
bool ParseAsItsListener(const NetPackage& package) {
  switch (package.MsgID) {
    case pb::SC_HUMAN_DETAIL_INFO:
      return ParseAs<pb::SCHumanDetailInfo>(package);
    case pb::SC_HEART_BEAT:
      return ParseAs<pb::SCHeartbeat>(package);
    case pb::SC_GAME_TIME_UPDATE:
      return ParseAs<pb::SCGameTimeUpdate>(package);
    case pb::SC_MARQUEE:
      return ParseAs<pb::SCMarquee>(package);
    default:
      return false;
  }
}

// Decodes the whole stream as the network manager's receive step does, one
// parse call per read; with parse, each body also becomes its message.
int DecodeStream(const platform::DesCipher& cipher, bool parse) {
  const RecordedStream& stream = Stream();
  ReplaySocket socket(stream.bytes);
  NetPackage package;
  int decoded = 0;
  while (!socket.AtEnd()) {
    const platform::IoResult available = socket.Available();
    const NetPackage::ParseResult result = package.Parse(socket, available.bytes, cipher);
    if (result.status == NetPackage::ParseStatus::Incomplete) continue;
    if (result.status != NetPackage::ParseStatus::Complete) throw std::runtime_error("bad stream: " + result.error);
    if (parse && !ParseAsItsListener(package)) throw std::runtime_error("a body does not parse");
    benchmark::DoNotOptimize(package.PackageBytes.data());
    ++decoded;
    package.Dispose();
  }
  return decoded;
}

double TimeRawDes(std::vector<uint8_t>& out) {
  const RecordedStream& stream = Stream();
  const std::string& key = bench::SampleConfig().bodyKey;
  return bench::TimeOf([&] {
    des_ctx context;
    des_set_key(&context, reinterpret_cast<const uint8_t*>(key.data()));
    des_decrypt(&context, stream.cipherText.size(), out.data(), stream.cipherText.data());
    benchmark::DoNotOptimize(out.data());
  });
}

void BM_MessageStream(benchmark::State& state) {
  const bool parse = state.range(0) != 0;
  const RecordedStream& stream = Stream();
  auto cipher = platform::DesCipher::FromText(bench::SampleConfig().bodyKey);
  if (!cipher) {
    state.SkipWithError("no body cipher");
    return;
  }
  std::vector<uint8_t> plain(stream.cipherText.size());
  bench::Paired paired(parse ? "decode" : "frames_des", "raw_des");
  int decoded = 0;
  for (auto _ : state) {
    paired.AddBaseline(TimeRawDes(plain));
    const double seconds = bench::TimeOf([&] { decoded = DecodeStream(cipher.Value(), parse); });
    state.SetIterationTime(seconds);
    paired.AddSubject(seconds);
  }
  if (decoded != stream.frames) state.SkipWithError("frames were lost");
  paired.Report(state, "time_vs_raw", "speed_vs_raw");
  state.counters["frames"] = stream.frames;
  state.counters["kbytes"] = static_cast<double>(stream.bytes.size()) / 1024.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.bytes.size()));
  state.SetLabel(parse ? "frames, DES and parse" : "frames and DES");
}
BENCHMARK(BM_MessageStream)->ArgName("parse")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
