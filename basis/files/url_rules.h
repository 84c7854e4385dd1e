/// \file
/// The grammar of URLs as paths read them, over the character type. Touches no system.

#ifndef BASIS_FILES_URL_RULES_H
#define BASIS_FILES_URL_RULES_H

#include "zor_basis/text/char_ops.h"
#include "zor_basis/text/str.h"

#include <cstdint>
#include <string_view>

namespace ZOR_Basis::UrlRules {

/// Where the parts of "scheme://user:password@path" stand.
struct Parts {
    std::uint64_t schemeEnd = 0;
    std::uint64_t user = 0;
    std::uint64_t userEnd = 0;
    std::uint64_t passwordEnd = 0;
    std::uint64_t path = 0;
    bool hasUser = false;
    bool hasPassword = false;
};

template <class Char>
bool findParts(std::basic_string_view<Char> url, Parts& parts) {
    static constexpr Char SCHEME_END[] = {':', '/', '/', 0};
    constexpr auto NONE = std::basic_string_view<Char>::npos;
    parts.schemeEnd = url.find(SCHEME_END);
    if (parts.schemeEnd == NONE) return false;
    parts.user = parts.path = parts.schemeEnd + 3;
    std::size_t const at = url.rfind(Char('@'));
    parts.hasUser = at != NONE && at >= parts.user;
    if (!parts.hasUser) return true;
    std::size_t const colon = url.find(Char(':'), parts.user);
    parts.hasPassword = colon < at;
    parts.userEnd = parts.hasPassword ? colon : at;
    parts.passwordEnd = at;
    parts.path = at + 1;
    return true;
}

/// "file" in any case.
template <class Char>
bool isFileScheme(std::basic_string_view<Char> scheme) {
    constexpr std::string_view FILE = "file";
    if (scheme.size() != FILE.size()) return false;
    for (std::size_t i = 0; i < FILE.size(); ++i) {
        Char const upper = static_cast<Char>(FILE[i] - 'a' + 'A');
        if (scheme[i] != Char(FILE[i]) && scheme[i] != upper) return false;
    }
    return true;
}

template <class Char>
int hexDigit(Char c) {
    return c > 0 && c < 0x80 ? Str::hexToDigit(static_cast<char>(c)) : -1;
}

template <class Char>
bool isEscape(std::basic_string_view<Char> text) {
    return text.size() > 2 && text[0] == Char('%') && hexDigit(text[1]) >= 0 && hexDigit(text[2]) >= 0;
}

/// Appends the characters from `from` to `to`; an empty run counts as everything up to a zero or the end.
template <class String, class Char>
void addLiteral(String& out, std::basic_string_view<Char> text, std::uint64_t from, std::uint64_t to) {
    std::basic_string_view<Char> run = text.substr(from, to - from);
    // kept path-04: an empty run is a source of length 0, and a length of 0 is measured.
    if (run.empty()) run = text.substr(from, detail::textLengthUpTo(text.data() + from, text.size() - from));
    if (!run.empty()) out.add(run.data(), run.size());
}

/// Appends the text with its escapes decoded. The text lies outside `out`, whose `add` appends plain text.
template <class String, class Char>
void addDecoded(String& out, std::basic_string_view<Char> text) {
    std::uint64_t literal = 0;
    std::uint64_t at = 0;
    while (at < text.size()) {
        if (!isEscape(text.substr(at))) {
            ++at;
            continue;
        }
        addLiteral(out, text, literal, at);
        out += static_cast<Char>(16 * hexDigit(text[at + 1]) + hexDigit(text[at + 2]));
        at += 3;
        literal = at;
    }
    addLiteral(out, text, literal, text.size());
}

} // namespace ZOR_Basis::UrlRules

#endif
