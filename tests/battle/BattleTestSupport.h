#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "battle/core/FightContext.h"
#include "battle/core/Fighter.h"
#include "data/CsvCells.h"
#include "data/tables/SkillCsvData.h"
#include "engine/Random.h"

namespace battletest {

// A random source whose draws the test chooses, as the float or index the
// engine's Range will turn them into. Draws past the script are counted as
// overruns and give 0.
class ScriptedSource final : public engine::RandomSource {
 public:
  uint32_t NextUInt() override {
    if (script_.empty()) {
      ++overruns;
      return 0;
    }
    const uint32_t next = script_.front();
    script_.pop_front();
    return next;
  }

  // A real draw from [min, max] that comes out as exactly value.
  ScriptedSource& Real(float value, float min = 0.0f, float max = 1.0f) {
    const double unit = (static_cast<double>(value) - min) / (static_cast<double>(max) - min);
    const auto guess = static_cast<int64_t>(std::llround(unit * 4294967295.0));
    for (int64_t delta = 0; delta < 64; ++delta) {
      for (const int64_t candidate : {guess - delta, guess + delta}) {
        if (candidate < 0 || candidate > 4294967295LL) continue;
        const double drawn = static_cast<double>(min) +
                             (static_cast<double>(max) - min) * (static_cast<double>(candidate) / 4294967295.0);
        if (static_cast<float>(drawn) == value) {
          script_.push_back(static_cast<uint32_t>(candidate));
          return *this;
        }
      }
    }
    ADD_FAILURE() << "no draw gives " << value;
    return *this;
  }
  ScriptedSource& Raw(uint32_t bits) {
    script_.push_back(bits);
    return *this;
  }
  ScriptedSource& Spread(float value) { return Real(value, 0.9f, 1.1f); }
  ScriptedSource& Resist(float value) { return Real(value, 0.01f, 1.0f); }
  // An integer draw from [0, count) that comes out as index.
  ScriptedSource& Index(int index, int count) {
    const uint64_t scaled = static_cast<uint64_t>(index) << 32;
    script_.push_back(static_cast<uint32_t>(scaled / count + (scaled % count ? 1 : 0)));
    return *this;
  }
  // One landed blow: hit, critical and spread draws.
  ScriptedSource& Blow(float hit, float crit, float spread) { return Real(hit).Real(crit).Spread(spread); }

  [[nodiscard]] size_t Left() const { return script_.size(); }
  int overruns = 0;

 private:
  std::deque<uint32_t> script_;
};

// Every draw gives the middle of its range: hits, no critical hits, spread 1.
class ConstantSource final : public engine::RandomSource {
 public:
  uint32_t NextUInt() override { return 0x7FFFFFFFu; }
};

// Installs a source for the test's lifetime and puts the old one back.
template <typename Source>
class RandomScope {
 public:
  RandomScope() {
    auto owned = std::make_unique<Source>();
    source_ = owned.get();
    previous_ = engine::Random::SetSource(std::move(owned));
  }
  ~RandomScope() { engine::Random::SetSource(std::move(previous_)); }
  Source& operator*() { return *source_; }
  Source* operator->() { return source_; }

 private:
  Source* source_;
  std::unique_ptr<engine::RandomSource> previous_;
};

// A skill row's battle columns, set one by one: Skill(7).HitTimes(2).
struct SkillColumns {
  int32_t id = 0;
  int32_t target = 2;
  int32_t hitdamage = 1000;
  int32_t hittimes = 1;
  int32_t extrabuff = 0;
  int32_t bufftarget = 0;
  int32_t buffvalue = 0;
  int32_t bufftime = 0;
  std::string effect;

  SkillColumns& Target(int32_t v) { target = v; return *this; }
  SkillColumns& HitDamage(int32_t v) { hitdamage = v; return *this; }
  SkillColumns& HitTimes(int32_t v) { hittimes = v; return *this; }
  SkillColumns& ExtraBuff(int32_t v) { extrabuff = v; return *this; }
  SkillColumns& BuffTarget(int32_t v) { bufftarget = v; return *this; }
  SkillColumns& BuffValue(int32_t v) { buffvalue = v; return *this; }
  SkillColumns& BuffTime(int32_t v) { bufftime = v; return *this; }
  SkillColumns& Effect(std::string v) { effect = std::move(v); return *this; }
};

inline SkillColumns Skill(int32_t id) {
  SkillColumns columns;
  columns.id = id;
  return columns;
}

// A skill row as the table would give it.
inline std::shared_ptr<SkillCsvData> MakeSkill(const SkillColumns& columns) {
  const std::string line = std::to_string(columns.id) + ",skill" + std::to_string(columns.id) + ",icon,1," + columns.effect +
                           ",snd," + std::to_string(columns.hitdamage) + "," + std::to_string(columns.hittimes) + "," +
                           std::to_string(columns.target) + "," + std::to_string(columns.extrabuff) + "," +
                           std::to_string(columns.bufftarget) + ",beff,bicon," + std::to_string(columns.buffvalue) + "," +
                           std::to_string(columns.bufftime) + ",desc,";
  return std::make_shared<SkillCsvData>(CsvCells::Split(line));
}

// Skill rows by id, and a context that looks them up here.
class SkillBook {
 public:
  const SkillCsvData& Add(const SkillColumns& columns) {
    rows_[columns.id] = MakeSkill(columns);
    return *rows_[columns.id];
  }
  [[nodiscard]] FightContext Context(eFightScene scene = eFightScene::PVE, ePVEType kind = ePVEType::Adventure) const {
    FightContext context;
    context.FightScene = scene;
    context.pVEType = kind;
    context.skillLookup = [this](int32_t id) -> const SkillCsvData* {
      const auto found = rows_.find(id);
      return found == rows_.end() ? nullptr : found->second.get();
    };
    return context;
  }
  [[nodiscard]] const std::map<int32_t, std::shared_ptr<SkillCsvData>>& Rows() const { return rows_; }

 private:
  std::map<int32_t, std::shared_ptr<SkillCsvData>> rows_;
};

// A fighter ready to fight: Normal at full HP, hitting surely, no criticals.
inline Fighter MakeFighter(eFighterType type, int64_t hp, int32_t atk, int32_t def) {
  Fighter fighter;
  fighter.fighterData.fighterType = type;
  fighter.fighterData.Hp = hp;
  fighter.fighterData.Atk = atk;
  fighter.fighterData.Def = def;
  fighter.fighterData.Hit = 1000;
  fighter.fighterData.Level = 10;
  fighter.fighterState = eFighterState::Normal;
  fighter.curHp = hp;
  return fighter;
}

inline std::shared_ptr<const std::vector<int32_t>> Skills(std::vector<int32_t> ids) {
  return std::make_shared<const std::vector<int32_t>>(std::move(ids));
}

}  // namespace battletest
