#pragma once
// The engine's debug log (printf formats) and the Android log.
#include <string>

namespace engine {

#if defined(__GNUC__)
#define QM_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define QM_PRINTF(fmt, args)
#endif

void log(const char* format, ...) QM_PRINTF(1, 2);
void androidLog(int priority, const char* tag, const char* format, ...) QM_PRINTF(3, 4);
// snprintf into a std::string, for file names such as "NI_Hints%d.png".
std::string format(const char* format, ...) QM_PRINTF(1, 2);

}  // namespace engine
