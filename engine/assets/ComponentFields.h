#pragma once
#include <string_view>

#include "engine/assets/FieldDescriptor.h"
#include "engine/assets/MacroForEach.h"

// Declares a component's tunable fields once, by member name; templates then set them by that name.
//   class Mover : public engine::Component {
//    public:
//     float speed = 2;
//     engine::Vec2 dir{1, 0};
//     QR_FIELDS(Mover, speed, dir)
//   };
// and once at start-up, before any template loads: engine::ComponentRegistry::Register<Mover>();
// The macro ends in `public:`; put it last in the class or restate the access after it. Fields may be
// private. Supported field types: see FieldCodec.h (bool, integers, floats, std::string, Vec2, Vec3,
// Color, AnimationCurve, enums, std::vector of those, Ref<GameObject>, Ref<SomeComponent>,
// std::shared_ptr<const Asset>).
#define QR_FIELDS(Type, ...)                                           \
 public:                                                               \
  using QrFieldsOwner = Type;                                          \
  static constexpr std::string_view QrTypeName() { return #Type; }     \
  template <class QrList>                                              \
  static void QrDescribeFields([[maybe_unused]] QrList& qrList) {      \
    QR_FOR_EACH(QR_FIELD_ADD, Type, __VA_ARGS__)                        \
  }

// The same for a component whose base class declared QR_FIELDS: the base's fields come first.
//   QR_FIELDS_EXTEND(Goomba, BaseEnemy, squashTime)
#define QR_FIELDS_EXTEND(Type, Base, ...)                              \
 public:                                                               \
  using QrFieldsOwner = Type;                                          \
  static constexpr std::string_view QrTypeName() { return #Type; }     \
  template <class QrList>                                              \
  static void QrDescribeFields(QrList& qrList) {                       \
    Base::QrDescribeFields(qrList);                                    \
    QR_FOR_EACH(QR_FIELD_ADD, Type, __VA_ARGS__)                        \
  }

#define QR_FIELD_ADD(Type, field) qrList.Add(#field, &Type::field);
