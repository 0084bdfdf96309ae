// Value and the runtime's number forms: numbers shown as text (whole numbers bare, others with two
// decimals) and texts read as numbers (strict decimal syntax, blanks around allowed).
#include "engine/value.h"
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kv {

namespace {

// Whole numbers up to this magnitude are written digit by digit; larger ones in exponent form.
constexpr double kPlainLimit = 1e15;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string wholeText(double v) {
    if (v == 0) return "0"; // also -0
    char buf[64];
    if (std::fabs(v) < kPlainLimit)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// |v| * 100 rounded half away from zero. The rounding is done on the 15 significant digits that a
// double holds faithfully, so 1.005 rounds as the 1.005 it was written as, not as 1.00499999...
std::uint64_t hundredths(double magnitude) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", magnitude); // d.dddddddddddddde±XX
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p)) digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // magnitude * 100 = d1.d2d3... * 10^(exponent + 2): its whole part has exponent + 3 digits.
    const int wholeDigits = exponent + 3;
    if (wholeDigits < 0) return 0;
    std::uint64_t n = 0;
    for (int i = 0; i < wholeDigits; ++i)
        n = n * 10 + static_cast<std::uint64_t>(i < static_cast<int>(digits.size()) ? digits[i] - '0' : 0);
    const int next = wholeDigits < static_cast<int>(digits.size()) ? digits[wholeDigits] - '0' : 0;
    return next >= 5 ? n + 1 : n;
}

std::string fractionText(double v) {
    const std::uint64_t n = hundredths(std::fabs(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%llu.%02u", (v < 0 && n != 0) ? "-" : "",
                  static_cast<unsigned long long>(n / 100), static_cast<unsigned>(n % 100));
    return buf;
}

// Checks the decimal syntax: [sign] digits [. digits] [e [sign] digits], at least one mantissa digit.
bool isDecimalText(std::string_view s) {
    std::size_t i = 0;
    auto digitsFrom = [&] {
        std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        return i - start;
    };
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissa = digitsFrom();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digitsFrom();
    }
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digitsFrom() == 0) return false;
    }
    return i == s.size();
}

} // namespace

std::string numberText(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == std::trunc(v)) return wholeText(v);
    return fractionText(v);
}

bool parseNumber(std::string_view text, double& out) {
    const std::string_view s = trimBlanks(text);
    if (!isDecimalText(s)) return false;
    const std::string copy(s);
    const double v = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(v)) return false; // "1e999": out of range, not a usable number
    out = v;
    return true;
}

double Value::num() const {
    if (!isText_) return num_;
    double v = 0;
    return parseNumber(text_, v) ? v : 0;
}

bool Value::operator==(const Value& o) const {
    if (isText_ && o.isText_) return text_ == o.text_;
    if (!isText_ && !o.isText_) return num_ == o.num_;
    const Value& text = isText_ ? *this : o;
    const Value& number = isText_ ? o : *this;
    double v = 0;
    return parseNumber(text.text_, v) && v == number.num_;
}

} // namespace kv
