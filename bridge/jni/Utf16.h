#pragma once
// JNI's NewStringUTF takes modified UTF-8, which spells characters outside the
// basic plane as surrogate pairs: handing it standard UTF-8 garbles them. The
// bridge builds Java strings from UTF-16 instead.
#include <string>
#include <string_view>

// Standard UTF-8 to UTF-16. Each ill-formed sequence (a stray or missing
// continuation byte, an overlong form, an encoded surrogate, a value past
// U+10FFFF) becomes one U+FFFD per maximal invalid part, as Java's own decoder does.
std::u16string utf16FromUtf8(std::string_view utf8);
