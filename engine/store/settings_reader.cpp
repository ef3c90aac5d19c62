/*
 * A single forward pass over the text of a flat JSON object, keeping booleans and 32-bit integers.
 * readSettings() runs a Reader whose read() takes one key, colon and value at a time; value()
 * picks the parser from the first character and reports a Kind. The helpers share the cursor i_,
 * which only moves forward and doesn't pass the end of s_. A value of another type is walked over
 * and counted, while broken syntax ends the pass with what was gathered so far.
 */
#include "engine/store/settings_reader.h"

#include <charconv>
#include <cstdint>

namespace eng {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  // Returning early leaves complete false and keeps the values stored so far. For {"a":1,"b":tru
  // the result holds a = 1, with isObject true and complete false.
  SettingsRead read() {
    SettingsRead out;
    skipSpace();
    if (!take('{')) return out;
    out.isObject = true;
    skipSpace();
    if (take('}')) {
      out.complete = atEnd();
      return out;
    }
    for (;;) {
      std::string key;
      skipSpace();
      if (!string(&key)) return out;
      skipSpace();
      if (!take(':')) return out;
      skipSpace();
      switch (value()) {
        case Kind::kBroken:
          return out;
        case Kind::kTrue:
          out.values[key] = true;
          break;
        case Kind::kFalse:
          out.values[key] = false;
          break;
        case Kind::kInt:
          out.values[key] = int_;
          break;
        case Kind::kOther:
          out.values.erase(key);  // a later bad value hides an earlier good one, as in any JSON reader
          ++out.skipped;
          break;
      }
      skipSpace();
      // A comma must lead to another key: in {"a":1,} the next string() meets the brace and fails,
      // so a is kept and complete stays false.
      if (take(',')) continue;
      if (take('}')) {
        out.complete = atEnd();
        return out;
      }
      return out;
    }
  }

 private:
  enum class Kind { kBroken, kTrue, kFalse, kInt, kOther };

  bool atEnd() {
    skipSpace();
    return i_ == s_.size();
  }
  void skipSpace() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool take(char c) {
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // Moves the cursor only on a full match. The character after the word isn't checked here; after
  // a top-level truex the x stops read() at its comma-or-brace test.
  bool word(std::string_view w) {
    if (s_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }

  // Encodes one code point in one to four bytes, with six bits in each byte after the first.
  // U+00E9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
  static void appendUtf8(std::string* out, uint32_t c) {
    if (c < 0x80) {
      out->push_back(char(c));
    } else if (c < 0x800) {
      out->push_back(char(0xC0 | (c >> 6)));
      out->push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out->push_back(char(0xE0 | (c >> 12)));
      out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out->push_back(char(0x80 | (c & 0x3F)));
    } else {
      out->push_back(char(0xF0 | (c >> 18)));
      out->push_back(char(0x80 | ((c >> 12) & 0x3F)));
      out->push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out->push_back(char(0x80 | (c & 0x3F)));
    }
  }
  bool hex4(uint32_t* v) {
    // i_ is at most the size, so this subtraction can't wrap round.
    if (s_.size() - i_ < 4) return false;
    *v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[i_++];
      const int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
      if (d < 0) return false;
      *v = *v * 16 + uint32_t(d);
    }
    return true;
  }

  // A JSON string; `out` may be null when only its end is wanted.
  bool string(std::string* out) {
    if (!take('"')) return false;
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') return true;
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
      // and be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        if (out) out->push_back(c);
        continue;
      }
      if (i_ >= s_.size()) return false;
      const char e = s_[i_++];
      char plain = 0;
      switch (e) {
        case '"':
          plain = '"';
          break;
        case '\\':
          plain = '\\';
          break;
        case '/':
          plain = '/';
          break;
        case 'b':
          plain = '\b';
          break;
        case 'f':
          plain = '\f';
          break;
        case 'n':
          plain = '\n';
          break;
        case 'r':
          plain = '\r';
          break;
        case 't':
          plain = '\t';
          break;
        case 'u': {
          uint32_t c1 = 0;
          if (!hex4(&c1)) return false;
          // A high surrogate needs the low one from a second escape: D83D then DE00 gives 0x10000
          // + (0x3D << 10) + 0x200 = 0x1F600. When the second escape isn't a low surrogate, the
          // two together become one U+FFFD.
          if (c1 >= 0xD800 && c1 < 0xDC00 && s_.substr(i_, 2) == "\\u") {
            i_ += 2;
            uint32_t c2 = 0;
            if (!hex4(&c2)) return false;
            c1 = c2 >= 0xDC00 && c2 < 0xE000 ? 0x10000 + ((c1 - 0xD800) << 10) + (c2 - 0xDC00) : 0xFFFD;
          } else if (c1 >= 0xD800 && c1 < 0xE000) {
            c1 = 0xFFFD;  // a lone surrogate
          }
          if (out) appendUtf8(out, c1);
          continue;
        }
        default:
          return false;
      }
      if (out) out->push_back(plain);
    }
    return false;
  }

  // A JSON number; an integer that fits 32 bits sets int_ and gives kInt.
  Kind number() {
    const size_t start = i_;
    take('-');
    if (take('0')) {
    } else if (i_ < s_.size() && s_[i_] >= '1' && s_[i_] <= '9') {
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    } else {
      return Kind::kBroken;
    }
    bool integer = true;
    if (take('.')) {
      integer = false;
      if (!digits()) return Kind::kBroken;
    }
    if (take('e') || take('E')) {
      integer = false;
      if (!take('+')) take('-');
      if (!digits()) return Kind::kBroken;
    }
    if (!integer) return Kind::kOther;
    int64_t v = 0;
    const char* first = s_.data() + start;
    // from_chars needs no terminating zero and reports overflow through ec. 3000000000 fits
    // int64_t but exceeds INT32_MAX, so it becomes kOther, and so does a number too large for 64
    // bits.
    const auto [end, ec] = std::from_chars(first, s_.data() + i_, v);
    if (ec != std::errc() || end != s_.data() + i_ || v < INT32_MIN || v > INT32_MAX) return Kind::kOther;
    int_ = int(v);
    return Kind::kInt;
  }
  bool digits() {
    const size_t start = i_;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    return i_ > start;
  }

  // Arrays and objects inside a value are walked over without recursion, so
  // a file of a million '[' cannot exhaust the stack.
  bool skipNested() {
    std::string open;  // the brackets still open, innermost last
    // The caller has seen an opening bracket here, so the stack starts with one entry and the loop
    // ends when that one is closed.
    open.push_back(s_[i_++]);
    while (!open.empty()) {
      skipSpace();
      if (i_ >= s_.size()) return false;
      const char c = s_[i_];
      if (c == '"') {
        if (!string(nullptr)) return false;
      } else if (c == '[' || c == '{') {
        open.push_back(c);
        ++i_;
      } else if (c == ']' || c == '}') {
        // A closer must match the innermost open bracket: [} fails here.
        if ((c == ']') != (open.back() == '[')) return false;
        open.pop_back();
        ++i_;
      } else if (c == ',' || c == ':') {
        ++i_;
      } else if (c == 't' ? word("true") : c == 'f' ? word("false") : c == 'n' ? word("null") : false) {
      } else if (number() == Kind::kBroken) {
        return false;
      }
    }
    return true;
  }

  Kind value() {
    if (i_ >= s_.size()) return Kind::kBroken;
    const char c = s_[i_];
    if (c == 't') return word("true") ? Kind::kTrue : Kind::kBroken;
    if (c == 'f') return word("false") ? Kind::kFalse : Kind::kBroken;
    if (c == 'n') return word("null") ? Kind::kOther : Kind::kBroken;
    if (c == '"') return string(nullptr) ? Kind::kOther : Kind::kBroken;
    if (c == '[' || c == '{') return skipNested() ? Kind::kOther : Kind::kBroken;
    return number();
  }

  std::string_view s_;
  size_t i_ = 0;
  // Meaningful only right after value() returned kInt; numbers inside nested values may overwrite
  // it too.
  int int_ = 0;
};

}  // namespace

SettingsRead readSettings(std::string_view text) { return Reader(text).read(); }

}  // namespace eng
