#pragma once

// What the game-server connection reads of time: the game clock (the frame
// time, which runs at the global time scale) and that scale. Its time-outs
// multiply their thresholds by the scale, so they follow real seconds at any
// battle speed. An interface so that tests move time without sleeping. Main
// thread.
class NetClock {
 public:
  virtual ~NetClock() = default;
  [[nodiscard]] virtual double GameTime() const = 0;
  [[nodiscard]] virtual float TimeScale() const = 0;
};

// The engine's frame time; 0 and scale 1 while no engine runs.
class EngineNetClock final : public NetClock {
 public:
  [[nodiscard]] double GameTime() const override;
  [[nodiscard]] float TimeScale() const override;
};
