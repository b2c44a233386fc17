#pragma once
#include "engine/store/KeyValueStore.h"

#include <string>

namespace engine::testing_store {

// The kill test's writer applies step 1, 2, 3, ... each followed by a Save. Whatever moment it is
// killed at, the file must hold exactly the state after some step: never a part of one.
constexpr int kTextSlots = 8;
constexpr int kKeptSteps = 6;

inline std::string StepKey(int step) { return "KEY_" + std::to_string(step); }
inline std::string SlotKey(int slot) { return "TEXT_" + std::to_string(slot); }
inline float StepRatio(int step) { return static_cast<float>(step) * 0.25F; }
// Lengths vary so that saves grow and shrink rows across page boundaries.
inline std::string StepText(int step) {
  return std::string(static_cast<std::size_t>(100 + step * 37 % 900), static_cast<char>('a' + step % 26)) +
         std::to_string(step);
}

inline void WriteStep(KeyValueStore& store, int step) {
  store.SetInt("COUNTER", step);
  store.SetFloat("RATIO", StepRatio(step));
  store.SetString(SlotKey(step % kTextSlots), StepText(step));
  store.SetInt(StepKey(step), step);
  if (step > kKeptSteps) store.DeleteKey(StepKey(step - kKeptSteps));
}

}  // namespace engine::testing_store
