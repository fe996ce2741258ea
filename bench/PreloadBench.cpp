// What the table preload costs against reading and unscrambling the same
// files: the packed sample world as the build ships it, and the same tables
// scaled up ten and a hundred times (every data row repeated with fresh ids),
// written to a folder of their own at start-up. The preload runs through the
// real loader (one table per frame on an engine), the real row types and the
// store; the baseline reads each file and unscrambles it, nothing more. A
// flat ratio across the sizes means the loader's cost per byte does not grow.
// The rows of a table are built when it is first looked at; what building
// every row of every table costs after the preload is reported beside it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "BenchTiming.h"
#include "SampleConfig.h"
#include "app/ClientConfig.h"
#include "app/Encrypter.h"
#include "app/GameSettings.h"
#include "assets/AssetPreLoader.h"
#include "assets/ManifestLine.h"
#include "assets/TextLines.h"
#include "data/DataManager.h"
#include "engine/Clock.h"
#include "engine/Destroy.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/FileUtil.h"
#include "platform/Md5.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExcludedKey = "LoginTextCsvData.cb";
constexpr std::size_t kHeaderLines = 4;
// Copy k of a row gets id + k * kIdStride: far above every id of the sample
// tables, and below 2^31 for a hundred copies.
constexpr int64_t kIdStride = 20'000'000;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The line with its first cell (the id) moved up by shift; lines whose first
// cell is no number stay as they are.
std::string WithFreshId(std::string_view line, int64_t shift) {
  const std::size_t comma = line.find(',');
  const std::string_view first = line.substr(0, comma);
  int64_t id = 0;
  const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), id);
  if (error != std::errc() || end != first.data() + first.size()) return std::string(line);
  std::string fresh = std::to_string(id + shift);
  if (comma != std::string_view::npos) fresh.append(line.substr(comma));
  return fresh;
}

// A raw folder holding the preloaded tables of the build, each scaled by
// `scale`, with a manifest that lists exactly those; made once per scale.
class ScaledTables {
 public:
  static const ScaledTables& For(int scale) {
    static std::map<int, std::unique_ptr<ScaledTables>> made;
    auto& entry = made[scale];
    if (!entry) entry = std::make_unique<ScaledTables>(scale);
    return *entry;
  }

  explicit ScaledTables(int scale) {
    const fs::path source = fs::path(CLIENT_BINARY_DIR) / "data" / "raw";
    std::string scaleName = std::to_string(scale);
    scaleName.insert(0, 1, 'x');
    folder_ = fs::temp_directory_path() / ("bench-preload-" + std::to_string(::getpid())) / scaleName;
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "raw");
    const std::string key = bench::SampleConfig().tableKey;
    const std::string manifestText = ReadText(source / ManifestLine::kManifestName);
    std::string manifest;
    size_t number = 0;
    for (const std::string& text : SplitTextLines(manifestText)) {
      const std::optional<ManifestLine> line = ManifestLine::Parse(text, "bench manifest", ++number);
      if (!line || !line->preload || line->key == kExcludedKey || !line->key.ends_with(".cb")) continue;
      std::string bytes = ReadText(source / line->key);
      Encrypter::EncodeXor(bytes, key);
      std::string scaled = Scale(bytes, scale);
      Encrypter::EncodeXor(scaled, key);
      WriteText(folder_ / "raw" / line->key, scaled);
      manifest += line->key + "|" + platform::Md5Hex(scaled, true) + "|" + std::to_string(scaled.size()) + "|1\n";
      files_.push_back(folder_ / "raw" / line->key);
      bytes_ += scaled.size();
    }
    WriteText(folder_ / "raw" / ManifestLine::kManifestName, manifest);
  }

  ~ScaledTables() {
    std::error_code ignored;
    fs::remove_all(folder_.parent_path(), ignored);
  }

  [[nodiscard]] const fs::path& Folder() const { return folder_; }
  [[nodiscard]] const std::vector<fs::path>& Files() const { return files_; }
  [[nodiscard]] std::size_t Bytes() const { return bytes_; }

 private:
  static std::string Scale(const std::string& plain, int scale) {
    const bool crlf = plain.find("\r\n") != std::string::npos;
    const std::vector<std::string> lines = SplitTextLines(plain);
    std::string out;
    out.reserve(plain.size() * static_cast<std::size_t>(scale) + 64);
    auto append = [&](std::string_view line) {
      out.append(line);
      out.append(crlf ? "\r\n" : "\n");
    };
    for (std::size_t i = 0; i < lines.size() && i < kHeaderLines; ++i) append(lines[i]);
    for (int copy = 0; copy < scale; ++copy) {
      for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        append(copy == 0 ? lines[i] : WithFreshId(lines[i], copy * kIdStride));
      }
    }
    return out;
  }

  fs::path folder_;
  std::vector<fs::path> files_;
  std::size_t bytes_ = 0;
};

// One preload of the folder's tables into an empty store, frame by frame.
double TimePreload(engine::Engine& engine, engine::ManualClock& clock) {
  DataManager::ReleaseStore();
  engine::GameObject& loader = engine::GameObject::Create("Loading");
  bool finished = false;
  const double seconds = bench::TimeOf([&] {
    AssetPreLoader::Begin(loader, {}, [&finished] { finished = true; });
    for (int frame = 0; frame < 100000 && !finished; ++frame) {
      clock.Advance(1.0 / 30);
      engine.Step();
    }
  });
  if (!finished) throw std::runtime_error("the preload did not finish");
  if (!AssetPreLoader::FailedTables().empty()) throw std::runtime_error("a table failed to load");
  engine::Destroy(loader);
  return seconds;
}

double TimeReadAndUnscramble(const ScaledTables& tables) {
  return bench::TimeOf([&] {
    for (const fs::path& file : tables.Files()) {
      auto bytes = platform::ReadFileBytes(file);
      if (!bytes) throw std::runtime_error("cannot read " + file.string());
      Encrypter::EncodeXor(bytes.Value(), Encrypter::cbKeys());
      benchmark::DoNotOptimize(bytes.Value().data());
    }
  });
}

void BM_Preload(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const ScaledTables& tables = ScaledTables::For(scale);
  ClientConfig::Install(bench::SampleConfig());
  Encrypter::Configure(bench::SampleConfig());
  GameSettings::Initialize({tables.Folder().string(), {}, {}});

  engine::ManualClock clock;
  engine::EngineOptions options;
  options.clock = &clock;
  engine::Engine engine(std::move(options));
  bench::Paired paired("preload", "read_unscramble");
  double buildSeconds = 0;

  for (auto _ : state) {
    paired.AddBaseline(TimeReadAndUnscramble(tables));
    const double seconds = TimePreload(engine, clock);
    state.SetIterationTime(seconds);
    paired.AddSubject(seconds);
    // What the first look at every table costs after: building its rows.
    buildSeconds += bench::TimeOf([] {
      std::size_t rows = 0;
      DataManager::ForEachTable([&rows](std::type_index, const RecordTable& table) { rows += table.Size(); });
      benchmark::DoNotOptimize(rows);
    });
  }
  paired.Report(state, "vs_read");
  state.counters["build_rows_us"] = buildSeconds / static_cast<double>(state.iterations()) * 1e6;
  state.counters["tables"] = static_cast<double>(tables.Files().size());
  state.counters["kbytes"] = static_cast<double>(tables.Bytes()) / 1024.0;
  DataManager::ReleaseStore();
}
BENCHMARK(BM_Preload)->ArgName("scale")->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
