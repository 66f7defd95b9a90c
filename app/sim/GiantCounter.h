#pragma once

namespace app {

/// Counts the giant-mode capsule's uses in this run, from the capsule's own `Activated` event
/// (each is also one "Capsule Start using" report). Listens from its creation to its end.
class GiantCounter {
 public:
  GiantCounter();
  ~GiantCounter();
  GiantCounter(const GiantCounter&) = delete;
  GiantCounter& operator=(const GiantCounter&) = delete;

  /// Uses so far.
  int Activations() const { return _activations; }

 private:
  int _activations = 0;
};

}  // namespace app
