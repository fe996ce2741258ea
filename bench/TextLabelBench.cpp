// What texts from the server cost to lay out, measured with the font the
// client draws with (FreeType and HarfBuzz, as a drawing run installs it).
// BM_LongNameLabel: the lines of the top bar's role name label (210 by 40,
// font size 26) over a megabyte of name, against the same label over a name
// of eight characters; the label shows one line either way. BM_WrapLength:
// a whole wrap of a long text (wide characters, punctuation, words longer
// than a line, line breaks) at a list's width, against sixteen wraps of a
// sixteenth of it: linear wrapping keeps them level. (A text of 64 KB: the
// font measures a few microseconds a character, each line once for each
// piece it takes in, so a megabyte takes seconds.) BM_MailBody: a mail's body
// label as the mail panel lays it out (580 wide, font size 24, as high as
// its lines) over a megabyte of body, which the window cuts at the body
// bound (ServerBounds::kBodyText), against the same label over a mail of
// two hundred characters.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "BenchTiming.h"
#include "data/ServerBounds.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/fonts/FreeTypeFontMetrics.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/Utf8.h"

namespace {

constexpr const char* kLabelScene = R"({ "name": "Canvas", "layer": 5, "rect": { "sizeDelta": [750, 1334] },
  "components": [ { "type": "Canvas" } ],
  "children": [ { "name": "Name", "rect": { "sizeDelta": [210, 40] },
    "components": [ { "type": "Text", "fontSize": 26, "alignment": "MiddleLeft" } ] } ] })";

std::string Repeated(const std::string& piece, size_t bytes) {
  std::string text;
  text.reserve(bytes + piece.size());
  while (text.size() < bytes) text += piece;
  return text;
}

// The client's font measuring every text, for the benchmark's lifetime.
class RealFont {
 public:
  RealFont() {
    auto metrics = std::make_shared<engine::fonts::FreeTypeFontMetrics>(engine::fonts::FontSettings{});
    if (!metrics->Ok()) throw std::runtime_error("no font");
    engine::ui::FontMetrics::SetCurrent(std::move(metrics));
  }
  ~RealFont() { engine::ui::FontMetrics::SetCurrent(nullptr); }
  RealFont(const RealFont&) = delete;
  RealFont& operator=(const RealFont&) = delete;
};

// The client's font installed, or the benchmark skipped without one.
std::unique_ptr<RealFont> FontOrSkip(benchmark::State& state) {
  try {
    return std::make_unique<RealFont>();
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return nullptr;
  }
}

// An engine with the UI toolkit over one scene of a canvas and a label.
class LabelScene {
 public:
  LabelScene(const std::string& name, const char* sceneText, const std::string& labelPath)
      : engine_(Options(clock_)) {
    engine::ui::InstallUi(engine_);
    scene_ = engine::Template::FromText(name, sceneText);
    engine::GameObject& root = engine::Instantiate(*scene_);
    engine_.Step();
    label_ = root.GetTransform().Find(labelPath)->GetGameObject().GetComponent<engine::ui::Text>();
  }
  engine::ui::Text& Label() { return *label_; }

 private:
  static engine::EngineOptions Options(engine::ManualClock& clock) {
    engine::EngineOptions options;
    options.clock = &clock;
    return options;
  }
  engine::ManualClock clock_;
  engine::Engine engine_;
  std::unique_ptr<engine::Template> scene_;
  engine::ui::Text* label_ = nullptr;
};

void BM_LongNameLabel(benchmark::State& state) {
  const std::unique_ptr<RealFont> font = FontOrSkip(state);
  if (!font) return;
  LabelScene scene("bench/LongNameLabel", kLabelScene, "Name");
  engine::ui::Text& label = scene.Label();
  const std::string longName = Repeated("晨光勇者", 1 << 20);
  const std::string shortName = "晨光勇者晨光勇者";
  bench::Paired paired("long_name", "short_name");
  size_t lines = 0;
  for (auto _ : state) {
    label.SetText(longName);
    const double seconds = bench::TimeOf([&] { lines += label.Lines().size(); });
    state.SetIterationTime(seconds);
    paired.AddSubject(seconds);
    label.SetText(shortName);
    paired.AddBaseline(bench::TimeOf([&] { lines += label.Lines().size(); }));
  }
  benchmark::DoNotOptimize(lines);
  paired.Report(state, "vs_short");
}
BENCHMARK(BM_LongNameLabel)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(bench::ShortRun() ? 2 : 20);

constexpr const char* kMailBodyScene = R"({ "name": "Canvas", "layer": 5, "rect": { "sizeDelta": [750, 1334] },
  "components": [ { "type": "Canvas" } ],
  "children": [ { "name": "Text", "rect": { "sizeDelta": [580, 40] },
    "components": [ { "type": "Text", "fontSize": 24, "alignment": "UpperLeft" },
                    { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" } ] } ] })";

void BM_MailBody(benchmark::State& state) {
  const std::unique_ptr<RealFont> font = FontOrSkip(state);
  if (!font) return;
  LabelScene scene("bench/MailBody", kMailBodyScene, "Text");
  engine::ui::Text& label = scene.Label();
  const std::string huge = Repeated("一件银头盔，祝您冒险顺利。 Good luck! ", 1 << 20);
  const std::string mail = Repeated("一件银头盔，祝您冒险顺利。 ", 600);
  bench::Paired paired("megabyte_body", "short_mail");
  float height = 0;
  for (auto _ : state) {
    const double seconds = bench::TimeOf([&] {
      label.SetText(ServerBounds::FirstCharacters(huge, ServerBounds::kBodyText, "bench", "BM_MailBody"));
      height += label.PreferredHeight();
    });
    state.SetIterationTime(seconds);
    paired.AddSubject(seconds);
    paired.AddBaseline(bench::TimeOf([&] {
      label.SetText(ServerBounds::FirstCharacters(mail, ServerBounds::kBodyText, "bench", "BM_MailBody"));
      height += label.PreferredHeight();
    }));
  }
  benchmark::DoNotOptimize(height);
  paired.Report(state, "vs_short_mail");
}
BENCHMARK(BM_MailBody)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::ShortRun() ? 2 : 10);

void BM_WrapLength(benchmark::State& state) {
  const std::unique_ptr<RealFont> font = FontOrSkip(state);
  if (!font) return;
  const engine::ui::FontMetrics& metrics = engine::ui::FontMetrics::Current();
  // Wide characters and punctuation, a word longer than the line, a break.
  std::string piece = "晨光勇者，一件银头盔。 ";
  for (int i = 0; i < 8; ++i) piece += "abcdefghij";
  const std::string whole = Repeated(piece + "\n", 1 << 16);
  const std::string part = whole.substr(0, engine::ui::CodePointOffset(whole, engine::ui::CodePointCount(whole) / 16));
  bench::Paired paired("whole", "sixteenths");
  size_t lines = 0;
  for (auto _ : state) {
    const double seconds = bench::TimeOf([&] { lines += engine::ui::WrapTextRanges(whole, 24, 640, metrics).size(); });
    state.SetIterationTime(seconds);
    paired.AddSubject(seconds);
    paired.AddBaseline(bench::TimeOf([&] {
      for (int i = 0; i < 16; ++i) lines += engine::ui::WrapTextRanges(part, 24, 640, metrics).size();
    }));
  }
  benchmark::DoNotOptimize(lines);
  paired.Report(state, "vs_sixteenths");
}
BENCHMARK(BM_WrapLength)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::ShortRun() ? 1 : 3);

}  // namespace
