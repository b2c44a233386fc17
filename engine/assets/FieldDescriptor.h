#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

class FieldDescriptor;

/// One parsed template value, ready to be written into every new copy of a component.
class FieldSetter {
 public:
  explicit FieldSetter(const FieldDescriptor& field) : field_(field) {}
  virtual ~FieldSetter() = default;
  FieldSetter(const FieldSetter&) = delete;
  FieldSetter& operator=(const FieldSetter&) = delete;

  const FieldDescriptor& field() const { return field_; }
  /// Writes the value into `component`, which must be of the type the field was declared on.
  /// Returns false with `context.error` set (a reference whose target lacks the component).
  virtual bool Apply(Component& component, FieldApplyContext& context) const = 0;

 private:
  const FieldDescriptor& field_;
};

/// A tunable field of a component type: its template name and how to read a value for it.
class FieldDescriptor {
 public:
  explicit FieldDescriptor(std::string name) : name_(std::move(name)) {}
  virtual ~FieldDescriptor() = default;
  FieldDescriptor(const FieldDescriptor&) = delete;
  FieldDescriptor& operator=(const FieldDescriptor&) = delete;

  const std::string& name() const { return name_; }
  /// Reads a template value; nullptr with `context.error` set when it does not fit the field.
  virtual std::unique_ptr<FieldSetter> Parse(const nlohmann::json& value, FieldParseContext& context) const = 0;

 private:
  std::string name_;
};

/// A data member `T C::*` as a template field.
template <class C, class T>
class MemberField final : public FieldDescriptor {
 public:
  using Codec = FieldCodec<T>;

  MemberField(std::string name, T C::*member) : FieldDescriptor(std::move(name)), member_(member) {}

  std::unique_ptr<FieldSetter> Parse(const nlohmann::json& value, FieldParseContext& context) const override {
    typename Codec::Parsed parsed{};
    if (!Codec::Parse(value, parsed, context)) return nullptr;
    return std::make_unique<Setter>(*this, std::move(parsed));
  }

 private:
  class Setter final : public FieldSetter {
   public:
    Setter(const MemberField& field, typename Codec::Parsed value)
        : FieldSetter(field), member_(field.member_), value_(std::move(value)) {}
    bool Apply(Component& component, FieldApplyContext& context) const override {
      return Codec::Apply(static_cast<C&>(component).*member_, value_, context);
    }

   private:
    T C::*member_;
    typename Codec::Parsed value_;
  };

  T C::*member_;
};

/// Collects the fields a component type declares (QR_FIELDS fills one at registration).
template <class C>
class FieldList {
 public:
  /// `member` may belong to a base class of C (QR_FIELDS_EXTEND passes the base's fields on).
  template <class T, class Owner>
  FieldList& Add(std::string_view name, T Owner::*member) {
    static_assert(std::is_base_of_v<Owner, C>, "a field of another class");
    T C::*own = member;
    fields_.push_back(std::make_unique<MemberField<C, T>>(std::string(name), own));
    return *this;
  }
  std::vector<std::unique_ptr<FieldDescriptor>> Take() { return std::move(fields_); }

 private:
  std::vector<std::unique_ptr<FieldDescriptor>> fields_;
};

}  // namespace engine
