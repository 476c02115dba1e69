/*
 * Formats printf-style arguments into a string through one helper, then passes the text to the
 * director's observer or returns it; each variadic function starts and ends its own argument list
 * around the helper.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/director.h"

namespace engine {
namespace {

std::string vformat(const char* fmt, va_list args) {
    char small[256];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    // The first pass walked the copy, so args is still unread here. A result of 256 characters
    // already comes this way, as the buffer also needs room for the terminator.
    std::string out(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = vformat(fmt, args);
    va_end(args);
    Director::get().observer().debugLog(text);
}

void androidLog(int priority, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string text = vformat(fmt, args);
    va_end(args);
    Director::get().observer().androidLog(priority, tag ? tag : "", text);
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    return text;
}

}  // namespace engine
