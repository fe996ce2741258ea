// How long simulating a stage takes. Opening the battle screen simulates all
// the stage's waves at once on the main thread, so the largest stage (3
// monsters x 20 runs + a random event = 61 waves) must stay far below one
// 33 ms frame; a boss fight re-simulates up to 50 times, once per exchange.
// The records go into the lists of the simulation before, as a screen that
// keeps its result map gets them: the steady state allocates nothing.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "battle/core/DataHelperFighter.h"
#include "battle/core/FightContext.h"
#include "battle/core/FightSimulator.h"
#include "battle/core/Fighter.h"
#include "data/CsvCells.h"
#include "data/tables/SkillCsvData.h"
#include "engine/Random.h"

namespace {

constexpr uint32_t kSeed = 12345;

// id, hitdamage, hittimes, target, extrabuff, bufftarget, buffvalue, bufftime
std::shared_ptr<SkillCsvData> Skill(int id, int hitdamage, int hittimes, int target, int extrabuff, int bufftarget,
                                    int buffvalue, int bufftime) {
  const std::string line = std::to_string(id) + ",s,i,1,,snd," + std::to_string(hitdamage) + "," +
                           std::to_string(hittimes) + "," + std::to_string(target) + "," + std::to_string(extrabuff) +
                           "," + std::to_string(bufftarget) + ",e,i," + std::to_string(buffvalue) + "," +
                           std::to_string(bufftime) + ",d,";
  return std::make_shared<SkillCsvData>(CsvCells::Split(line));
}

// A wave that exercises every path of a turn: multi-blow skills, life
// steal, buffs, debuffs, damage over time of the three kinds and stuns, with
// HP high enough that every wave runs to the turn limit, the worst case.
class MixedStage {
 public:
  MixedStage() {
    for (auto row : {Skill(601, 1200, 3, 2, 6, 2, 30, 0), Skill(602, 1000, 1, 2, 10, 2, 0, 2),
                     Skill(603, 0, 0, 1, 1, 1, 20, 3), Skill(501, 1000, 1, 2, 7, 2, 50, 3),
                     Skill(502, 900, 2, 2, 8, 2, 40, 3), Skill(503, 1000, 1, 2, 9, 2, 30, 2),
                     Skill(504, 800, 1, 2, 10, 2, 0, 2), Skill(505, 1000, 2, 2, 4, 2, 20, 2)}) {
      skills_[row->Id] = row;
    }
    context_.FightScene = eFightScene::PVE;
    context_.playerSkills = {601, 602, 603};
    context_.skillLookup = [this](int32_t id) -> const SkillCsvData* {
      const auto found = skills_.find(id);
      return found == skills_.end() ? nullptr : found->second.get();
    };

    player_.fighterData.fighterType = eFighterType::Player;
    player_.fighterData.Id = 1;
    player_.fighterData.Level = 60;
    player_.fighterData.Hp = 50000000;
    player_.fighterData.Atk = 3000;
    player_.fighterData.Def = 1500;
    player_.fighterData.Hit = 2000;
    player_.fighterData.Doge = 300;
    player_.fighterData.Crit = 30000;
    player_.fighterData.SetCritHurt(66000);
    player_.fighterData.SkillPlayRate = 2000;
    player_.fighterData.HPRecover = 100;
    player_.fighterData.HpRecoverRate = 10;
    player_.fighterData.Skillblood = 2000;

    monster_.fighterData.fighterType = eFighterType::Monster;
    monster_.fighterData.Id = 1001;
    monster_.fighterData.Level = 55;
    monster_.fighterData.Hp = 80000000;
    monster_.fighterData.Atk = 2500;
    monster_.fighterData.Def = 1200;
    monster_.fighterData.Hit = 1800;
    monster_.fighterData.Doge = 200;
    monster_.fighterData.Crit = 20000;
    monster_.fighterData.SetCritHurt(50000);
    monster_.fighterData.Skillburning = 1000;
    monster_.fighterData.Skillelectric = 1000;
    monster_.fighterData.SkillId = std::make_shared<const std::vector<int32_t>>(std::vector<int32_t>{501, 502, 503, 504, 505});
  }

  using Waves = std::map<int32_t, std::vector<FighterBehavior>>;

  // All waves of a stage on fresh copies, as the battle screen does; the
  // records go into the waves of the stage before, whose room is reused.
  size_t SimulateStage(int waves, Waves& into) const {
    Fighter playerF = DataHelper::CloneFighter(player_);
    std::vector<Fighter> monsters;
    monsters.reserve(static_cast<size_t>(waves));
    for (int i = 0; i < waves; ++i) monsters.push_back(DataHelper::CloneFighter(monster_));
    FightSimulator::SimulateFightResult(playerF, monsters, context_, into);
    size_t turns = 0;
    for (const auto& [wave, records] : into) turns += records.size();
    return turns;
  }

  // One boss exchange: both copies from the current HPs, a whole fight.
  size_t SimulateExchange(std::vector<FighterBehavior>& into) const {
    Fighter playerF = DataHelper::CloneFighter(player_);
    Fighter monsterF = DataHelper::CloneFighter(monster_);
    FightSimulator::GetFighterBehavior(playerF, monsterF, context_, into);
    return into.size();
  }

 private:
  std::map<int32_t, std::shared_ptr<SkillCsvData>> skills_;
  FightContext context_;
  Fighter player_;
  Fighter monster_;
};

void BM_SimulateStage(benchmark::State& state) {
  const MixedStage stage;
  const int waves = static_cast<int>(state.range(0));
  bench::Paired paired("stage", "one_wave");
  MixedStage::Waves oneWave;
  MixedStage::Waves allWaves;
  size_t turns = 0;
  for (auto _ : state) {
    // Reseeding costs microseconds against milliseconds of simulation and
    // keeps every iteration the same fight.
    paired.AddBaseline(bench::TimeOf([&] {
      engine::Random::Seed(kSeed);
      benchmark::DoNotOptimize(stage.SimulateStage(1, oneWave));
    }));
    const double seconds = bench::TimeOf([&] {
      engine::Random::Seed(kSeed);
      turns = stage.SimulateStage(waves, allWaves);
      benchmark::DoNotOptimize(turns);
    });
    state.SetIterationTime(seconds);
    paired.AddSubject(seconds);
  }
  paired.Report(state, "vs_one_wave");
  // What each wave costs against a fight of one wave: 1 when the cost
  // grows in step with the waves.
  if (paired.BaselinePerOp() > 0) {
    state.counters["growth_per_wave"] = paired.SubjectPerOp() / waves / paired.BaselinePerOp();
  }
  state.counters["frame_share"] = paired.SubjectPerOp() / bench::kFrameSeconds;
  state.counters["turns"] = static_cast<double>(turns);
}
BENCHMARK(BM_SimulateStage)->ArgName("waves")->Arg(1)->Arg(10)->Arg(61)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BossResimulation(benchmark::State& state) {
  const MixedStage stage;
  constexpr int kExchanges = 50;
  size_t turns = 0;
  double total = 0;
  std::vector<FighterBehavior> records;
  for (auto _ : state) {
    const double seconds = bench::TimeOf([&] {
      engine::Random::Seed(kSeed);
      turns = 0;
      for (int i = 0; i < kExchanges; ++i) turns += stage.SimulateExchange(records);
      benchmark::DoNotOptimize(turns);
    });
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["turns"] = static_cast<double>(turns);
  if (state.iterations() > 0) {
    const double each = total / static_cast<double>(state.iterations());
    state.counters["boss_us"] = each * 1e6;
    state.counters["frame_share"] = each / bench::kFrameSeconds;
  }
}
BENCHMARK(BM_BossResimulation)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
