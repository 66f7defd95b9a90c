#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// The physics slots of a body's colliders. Most bodies have one, kept inline: a sleeping body
/// looked at every step costs no read of the heap for it. Two or more are all kept on the heap,
/// which keeps its room when cleared, so rebuilding the lists allocates nothing in the end.
class SlotList {
 public:
  /// The first slot.
  const uint32_t* begin() const { return _count <= 1 ? &_first : _more.data(); }
  /// Past the last slot.
  const uint32_t* end() const { return begin() + _count; }
  /// Number of slots.
  size_t size() const { return _count; }
  /// The slot at `i`.
  uint32_t operator[](size_t i) const { return begin()[i]; }
  /// Forgets every slot.
  void clear() {
    _count = 0;
    _more.clear();
  }
  /// Adds a slot at the end.
  void push_back(uint32_t slot) {
    if (_count == 0) {
      _first = slot;
    } else {
      if (_count == 1) {
        _more.clear();
        _more.push_back(_first);
      }
      _more.push_back(slot);
    }
    ++_count;
  }
  /// Takes every `slot` out, keeping the others' order.
  void erase(uint32_t slot) {
    if (_count <= 1) {
      if (_count == 1 && _first == slot) _count = 0;
      return;
    }
    std::erase(_more, slot);
    _count = static_cast<uint32_t>(_more.size());
    if (_count == 1) _first = _more.front();
  }

 private:
  std::vector<uint32_t> _more;
  uint32_t _first = 0;
  uint32_t _count = 0;
};

}  // namespace engine
