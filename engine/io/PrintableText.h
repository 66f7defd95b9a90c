#pragma once
#include <string>
#include <string_view>

namespace engine {

/// `bytes` made safe to print on a terminal, for messages that quote outside text: well-formed
/// UTF-8 stays as it is, while control characters (C0, DEL and the C1 range, which a terminal
/// may take as commands that retitle or clear it), bytes that are not well-formed UTF-8 and the
/// backslash itself are written as \xNN (uppercase hexadecimal, one escape per byte).
std::string PrintableText(std::string_view bytes);

}  // namespace engine
