// Value: what a shared global holds. The game stores numbers and texts in the same variables
// (the language is the number 2 or the text "2"), so a global is either and converts on read.
#pragma once
#include <string>
#include <string_view>

namespace kv {

// The runtime's number-to-text form: whole numbers without a fraction, others with two decimals.
std::string numberText(double v);
// A text read as a number ([sign] digits [. digits] [e [sign] digits], blanks around allowed).
// False, with `out` untouched, for anything else ("", "abc", "1x", "nan", "inf", out of range).
bool parseNumber(std::string_view text, double& out);

class Value {
  public:
    Value() = default;
    Value(double n) : isText_(false), num_(n) {}
    Value(int n) : Value(static_cast<double>(n)) {}
    Value(long long n) : Value(static_cast<double>(n)) {}
    Value(std::string s) : isText_(true), text_(std::move(s)) {}
    Value(const char* s) : Value(std::string(s)) {}

    bool isText() const { return isText_; }
    // Number: a text that holds a decimal number reads as that number, any other text as 0.
    double num() const;
    int integer() const { return static_cast<int>(num()); }
    bool truthy() const { return num() >= 0.5; }
    // Text: a number reads in the runtime's number-to-text form.
    std::string str() const { return isText_ ? text_ : numberText(num_); }

    bool operator==(const Value& o) const;

  private:
    bool isText_ = false;
    double num_ = 0;
    std::string text_;
};

} // namespace kv
