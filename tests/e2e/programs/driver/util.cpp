/*
 * Turns command-line words into named options and positionals, converts text between UTF-16 and
 * UTF-8, builds a JSON object as text and prints it as one line, and polls for conditions. Option
 * names are kept as UTF-8 while their values stay wide; numbers and points are parsed only when a
 * command asks for them, and a malformed one surfaces there as a UsageError. Json holds just the
 * inside of the object in body_, and its fields appear in the order they were added.
 */
#include <cstdio>
#include <cwctype>

#include "driver.h"

namespace pixdriver {

Args::Args(int argc, wchar_t** argv, int first) {
  for (int i = first; i < argc; ++i) {
    std::wstring a = argv[i];
    if (a.rfind(L"--", 0) == 0) {
      std::string name = utf8(a.substr(2));
      // A value is the next token unless that is another option; "--x=value" also works.
      if (auto eq = name.find('='); eq != std::string::npos) {
        options_[name.substr(0, eq)] = widen(name.substr(eq + 1));
      } else if (i + 1 < argc && std::wstring(argv[i + 1]).rfind(L"--", 0) != 0) {
        // The increment consumes the value so that it does not also become a positional. A flag
        // would take a following bare word the same way, so positionals go before flags. A value
        // like -5 has one dash and is accepted.
        options_[name] = argv[++i];
      } else {
        options_[name] = L"";
      }
    } else {
      positional_.push_back(a);
    }
  }
}

// Also true for an option given without a value, which is stored as an empty string.
bool Args::has(const std::string& name) const { return options_.count(name) != 0; }

std::optional<std::wstring> Args::get(const std::string& name) const {
  auto it = options_.find(name);
  if (it == options_.end()) return std::nullopt;
  return it->second;
}

std::wstring Args::str(const std::string& name, const std::wstring& fallback) const {
  return get(name).value_or(fallback);
}

// The fallback covers an absent option only; an empty or malformed value throws from parseNumber.
long long Args::num(const std::string& name, long long fallback) const {
  auto v = get(name);
  return v ? parseNumber(*v) : fallback;
}

std::string utf8(const std::wstring& s) {
  if (s.empty()) return {};
  // The first call only measures. With an explicit length no terminator is counted, so n is
  // exactly the size of the result.
  int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring widen(const std::string& s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

std::wstring lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

std::string quote(const std::wstring& s) {
  std::string in = utf8(s), out = "\"";
  // Read as unsigned, UTF-8 bytes above 0x7f stay out of the control-character branch and pass
  // through unchanged.
  for (unsigned char c : in) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string hex(std::uintptr_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
  return buf;
}

// The value must be appended right after this, as the next comma depends only on body_ being
// non-empty.
void Json::key(const std::string& k) {
  if (!body_.empty()) body_ += ", ";
  body_ += quote(widen(k)) + ": ";
}
Json& Json::field(const std::string& k, const std::wstring& v) {
  key(k);
  body_ += quote(v);
  return *this;
}
Json& Json::field(const std::string& k, const std::string& v) { return field(k, widen(v)); }
Json& Json::field(const std::string& k, long long v) {
  key(k);
  body_ += std::to_string(v);
  return *this;
}
Json& Json::flag(const std::string& k, bool v) {
  key(k);
  body_ += v ? "true" : "false";
  return *this;
}
// Inserted as it stands, so the caller must pass valid JSON text.
Json& Json::raw(const std::string& k, const std::string& json) {
  key(k);
  body_ += json;
  return *this;
}
Json& Json::ints(const std::string& k, const std::vector<long long>& values) {
  std::string s = "[";
  for (size_t i = 0; i < values.size(); ++i) s += (i ? ", " : "") + std::to_string(values[i]);
  return raw(k, s + "]");
}
Json& Json::strings(const std::string& k, const std::vector<std::wstring>& values) {
  std::string s = "[";
  for (size_t i = 0; i < values.size(); ++i) s += (i ? ", " : "") + quote(values[i]);
  return raw(k, s + "]");
}
Json& Json::objects(const std::string& k, const std::vector<Json>& values) {
  std::string s = "[";
  for (size_t i = 0; i < values.size(); ++i) s += (i ? ", " : "") + values[i].str();
  return raw(k, s + "]");
}

void emit(const Json& j) {
  std::string line = j.str() + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

long long parseNumber(const std::wstring& s) {
  try {
    size_t used = 0;
    // Base 0 lets the prefix choose: 0x10 is 16, 010 is 8, 10 is 10. Text left over, as in 12px,
    // is refused, and empty or out-of-range input throws here and ends in the same UsageError.
    long long v = std::stoll(s, &used, 0);
    if (used == s.size()) return v;
  } catch (...) {
  }
  throw UsageError{"not a number: " + utf8(s)};
}

std::vector<std::wstring> split(const std::wstring& s, wchar_t sep) {
  std::vector<std::wstring> out;
  size_t start = 0;
  while (true) {
    size_t end = s.find(sep, start);
    // For the last part end is npos, and the huge count makes substr take the rest. An empty input
    // gives one empty part.
    out.push_back(s.substr(start, end - start));
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return out;
}

std::pair<int, int> parsePoint(const std::wstring& s) {
  auto parts = split(s, L',');
  if (parts.size() != 2) throw UsageError{"expected x,y: " + utf8(s)};
  return {static_cast<int>(parseNumber(parts[0])), static_cast<int>(parseNumber(parts[1]))};
}

bool waitFor(long long timeoutMs, const std::function<bool()>& test) {
  ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs < 0 ? 0 : timeoutMs);
  while (true) {
    // Tested before the clock is read, so a zero or negative timeout still gets one try.
    if (test()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(15);
  }
}

}  // namespace pixdriver
