#include "bridge/jni/Utf16.h"

#include <cstdint>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

struct Lead {
    int continuations;  // bytes that must follow
    // The second byte's range: narrower after some leads, which rules out overlong
    // forms, encoded surrogates and values past U+10FFFF.
    std::uint8_t secondLo = 0x80, secondHi = 0xBF;
};

// False for a byte that cannot start a sequence.
bool leadOf(std::uint8_t b, Lead& lead) {
    if (b >= 0xC2 && b <= 0xDF) lead = {1};
    else if (b == 0xE0) lead = {2, 0xA0, 0xBF};
    else if (b == 0xED) lead = {2, 0x80, 0x9F};
    else if (b >= 0xE1 && b <= 0xEF) lead = {2};
    else if (b == 0xF0) lead = {3, 0x90, 0xBF};
    else if (b >= 0xF1 && b <= 0xF3) lead = {3};
    else if (b == 0xF4) lead = {3, 0x80, 0x8F};
    else return false;
    return true;
}

void append(std::u16string& out, std::uint32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

}  // namespace

std::u16string utf16FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        Lead lead;
        if (!leadOf(b, lead)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::uint32_t cp = b & (0x3Fu >> lead.continuations);
        int k = 1;
        for (; k <= lead.continuations; ++k) {
            if (i + k >= utf8.size()) break;
            const auto c = static_cast<std::uint8_t>(utf8[i + k]);
            const std::uint8_t lo = k == 1 ? lead.secondLo : 0x80;
            const std::uint8_t hi = k == 1 ? lead.secondHi : 0xBF;
            if (c < lo || c > hi) break;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        if (k <= lead.continuations) {
            // The lead and the continuations that fitted are one maximal invalid part.
            out.push_back(kReplacement);
            i += k;
            continue;
        }
        append(out, cp);
        i += k;
    }
    return out;
}
