#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/app/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

/// The class name of T without namespaces, as logs and object names show it.
template <class T>
std::string SingletonTypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

/// A manager component with exactly one reachable instance. The first lookup finds the one placed
/// in the scene or makes "[singleton]<Type>"; once the instance's object is destroyed (application
/// exit), lookups return none instead of making a fresh one. Every world starts with no instance.
/// Subclasses that override OnDestroy must call this class's OnDestroy.
template <class T>
class SingletonDontDestroy : public engine::Component {
 public:
  static T* Instance() {
    if (applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + SingletonTypeName<T>() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::mutex> guard(_lock);
    if (_instance == nullptr) {
      InstallResetHook();
      std::vector<T*> found;
      engine::Scene::Current().FindObjectsOfType(found);
      _instance = found.empty() ? nullptr : found.front();
      if (found.size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
            "the scene might fix it.");
        return _instance;
      }
      if (_instance == nullptr) {
        engine::GameObject& holder = engine::GameObject::Create("[singleton]" + SingletonTypeName<T>());
        _instance = &holder.AddComponent<T>();
      }
    }
    return _instance;
  }

  /// True when an instance exists now, without making one.
  static bool HasInstance() { return _instance != nullptr; }

  void OnDestroy() override {
    if (_instance == static_cast<T*>(this)) {
      _instance = nullptr;
      applicationIsQuitting = true;
    }
  }

 private:
  static void InstallResetHook() {
    if (resetHookInstalled) return;
    resetHookInstalled = true;
    engine::World::AddResetHook([] {
      _instance = nullptr;
      applicationIsQuitting = false;
    });
  }

  static inline T* _instance = nullptr;
  static inline std::mutex _lock;
  static inline bool applicationIsQuitting = false;
  static inline bool resetHookInstalled = false;
};
