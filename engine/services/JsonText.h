#pragma once
#include <string>
#include <string_view>

namespace engine {

/// `text` as a JSON string literal: wrapped in double quotes, with quotes, backslashes and the
/// control characters below U+0020 escaped (the short forms \b \f \n \r \t where JSON has them,
/// \u00XX otherwise). Every other byte, UTF-8 included, is copied as it is, so plain text comes
/// out only wrapped in quotes.
std::string JsonQuote(std::string_view text);

/// Appends `JsonQuote(text)` to `out`, for building a longer JSON text without temporaries.
void AppendJsonQuoted(std::string& out, std::string_view text);

}  // namespace engine
