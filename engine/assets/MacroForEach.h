#pragma once

// QR_FOR_EACH(macro, fixed, a, b, c) expands to macro(fixed, a) macro(fixed, b) macro(fixed, c).
// Up to 256 items; an empty list expands to nothing. Used by the field and enum declarations so a
// component names each tunable field exactly once.
#define QR_PARENS ()
#define QR_EXPAND(...) QR_EXPAND4(QR_EXPAND4(QR_EXPAND4(QR_EXPAND4(__VA_ARGS__))))
#define QR_EXPAND4(...) QR_EXPAND3(QR_EXPAND3(QR_EXPAND3(QR_EXPAND3(__VA_ARGS__))))
#define QR_EXPAND3(...) QR_EXPAND2(QR_EXPAND2(QR_EXPAND2(QR_EXPAND2(__VA_ARGS__))))
#define QR_EXPAND2(...) QR_EXPAND1(QR_EXPAND1(QR_EXPAND1(QR_EXPAND1(__VA_ARGS__))))
#define QR_EXPAND1(...) __VA_ARGS__

#define QR_FOR_EACH(macro, fixed, ...) __VA_OPT__(QR_EXPAND(QR_FOR_EACH_STEP(macro, fixed, __VA_ARGS__)))
#define QR_FOR_EACH_STEP(macro, fixed, item, ...) \
  macro(fixed, item) __VA_OPT__(QR_FOR_EACH_AGAIN QR_PARENS(macro, fixed, __VA_ARGS__))
#define QR_FOR_EACH_AGAIN() QR_FOR_EACH_STEP
