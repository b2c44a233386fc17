/*
 * Maps component names and C++ types to their descriptions, so fields can be found by name.
 * Lookups share a reader lock and registration takes it exclusively. Entries are held by
 * unique_ptr, so growing the vector moves the owners but not the ComponentType objects callers
 * point to.
 */
#include "engine/assets/ComponentRegistry.h"

#include <mutex>
#include <shared_mutex>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct Registry {
  std::shared_mutex mutex;
  // Never shrinks, so the pointers handed out stay valid for the life of the process.
  std::vector<std::unique_ptr<ComponentType>> types;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

template <class Predicate>
const ComponentType* FindIf(Predicate matches) {
  Registry& registry = TheRegistry();
  std::shared_lock lock(registry.mutex);
  for (const auto& type : registry.types) {
    if (matches(*type)) return type.get();
  }
  return nullptr;
}

}  // namespace

const FieldDescriptor* ComponentType::FindField(std::string_view name) const {
  for (const auto& field : fields_) {
    if (field->name() == name) return field.get();
  }
  return nullptr;
}

std::string ComponentType::FieldNames() const {
  std::string names;
  // Builds "speed, dir" for two fields; the separator is left out while `names` is still empty.
  for (const auto& field : fields_) names += (names.empty() ? "" : ", ") + field->name();
  return names.empty() ? "no fields" : names;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  return FindIf([&](const ComponentType& type) { return type.name() == name; });
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  return FindIf([&](const ComponentType& entry) { return entry.type() == type; });
}

void ComponentRegistry::Add(std::string name, std::type_index type, ComponentType::Factory factory,
                            std::vector<std::unique_ptr<FieldDescriptor>> fields) {
  // Compares each field with those before it and only reports repeats: three fields of one name
  // log three messages. The type is still registered, and FindField returns the first match.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (fields[i]->name() == fields[j]->name()) {
        Log::Error("Component '" + name + "' declares the field '" + fields[i]->name() + "' twice");
      }
    }
  }
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.mutex);
  for (const auto& entry : registry.types) {
    // Registering the same type again changes nothing and logs nothing, so start-up code may
    // repeat it. The fields passed the second time are discarded.
    if (entry->type() == type) return;
    if (entry->name() == name) {
      // Unlocks first so that logging does not run while the registry is held exclusively.
      lock.unlock();
      Log::Error("Component name '" + name + "' is already registered for another type; the second is ignored");
      return;
    }
  }
  registry.types.push_back(std::make_unique<ComponentType>(std::move(name), type, factory, std::move(fields)));
}

}  // namespace engine
