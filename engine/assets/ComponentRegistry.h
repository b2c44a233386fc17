#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/FieldDescriptor.h"
#include "engine/scene/Component.h"

namespace engine {

/// A component type templates can name: how to make one and its tunable fields.
class ComponentType {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  ComponentType(std::string name, std::type_index type, Factory factory,
                std::vector<std::unique_ptr<FieldDescriptor>> fields)
      : name_(std::move(name)), type_(type), factory_(factory), fields_(std::move(fields)) {}

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  /// A fresh component with its declared defaults, not yet attached to an object.
  std::unique_ptr<Component> Create() const { return factory_(); }
  const FieldDescriptor* FindField(std::string_view name) const;
  /// "speed, dir" for messages.
  std::string FieldNames() const;

 private:
  std::string name_;
  std::type_index type_;
  Factory factory_;
  std::vector<std::unique_ptr<FieldDescriptor>> fields_;
};

/// The component types templates can name, process-wide.
///
/// Registration is explicit: static libraries drop object files nothing refers to, so
/// self-registering globals in a component's .cpp would silently vanish from the game. Each room
/// or layer keeps one function (for instance `RegisterGameComponents()`) that calls Register<T>()
/// for its components, and the program calls those at start-up, before the first template loads.
/// Registering the same type again does nothing, so test fixtures may register in SetUp.
/// Lookups are safe from any thread (the asset worker reads templates).
class ComponentRegistry {
 public:
  /// T must declare QR_FIELDS (or QR_FIELDS_EXTEND) itself and be default-constructible.
  template <class T>
  static void Register() {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    static_assert(std::is_same_v<typename T::QrFieldsOwner, T>,
                  "declare QR_FIELDS(...) in this class itself, not only in a base class");
    FieldList<T> fields;
    T::QrDescribeFields(fields);
    Add(std::string(T::QrTypeName()), typeid(T),
        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); }, fields.Take());
  }

  /// The registered type of that name, nullptr when none.
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::type_index type);

 private:
  static void Add(std::string name, std::type_index type, ComponentType::Factory factory,
                  std::vector<std::unique_ptr<FieldDescriptor>> fields);
};

}  // namespace engine
