#pragma once

#include <string>
#include <string_view>

namespace engine {

// Text from outside (a file's bytes, a key, a path) made safe to show in a message: a NUL
// byte, a control byte or a byte that is not part of valid UTF-8 is written as \xHH, so a
// message is never cut short, never moves the terminal and never mangles what follows; valid
// UTF-8 is kept as it is. What comes out passes through again unchanged, so a message may be
// escaped where it is made and once more where it is printed.
class PrintableText {
public:
    static std::string Escaped(std::string_view text);
};

}  // namespace engine
