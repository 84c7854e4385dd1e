/// \file
/// `FPath`: a narrow path.
///
/// A path is a `BufStr<255>` with path operations on top; all the text members of that class work on it, its `add` and
/// `+=` excepted, which append path components here, a single character being one too. `<<` appends text as it stands.
/// Nothing touches the file system.
///
/// **Slashes.** Both kinds count as separators wherever a path is read. Which one is written depends on the operation:
/// `add` and `normalize` write "/", `assureTermSlash` writes "\".
///
/// **Fake roots.** Paths of the server may begin with a device: "/scsi0/tmp/a", "/JS_Root/b". `translateRoot` puts the
/// installation's root folder (`Sys::root()`) in its place. The root is asked for at the first test and kept. While it is
/// empty nothing is fake, except where it is the whole file system, "/" on Linux.
///
/// **Sources.** A length of 0 means up to the terminator; a null text is an empty one. A `std::string_view` counts as a
/// `std::string` with the same bytes, and compares as one. A source may lie inside the path's own text, but the outputs of `split` and `ParseUrl` are never the source.
///
/// \thread  one thread at a time for each object; the root is found once, whichever thread asks first

#ifndef ZOR_BASIS_FILES_F_PATH_H
#define ZOR_BASIS_FILES_F_PATH_H

#include "zor_basis/export.h"
#include "zor_basis/files/path_join.h"
#include "zor_basis/text/buf_str.h"
#include "zor_basis/text/str.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>

namespace ZOR_Basis {

/// Chooses the constructors that translate a fake root.
struct TranslPath {};

class ZB_API FPath : public BufStr<255> {
public:
    static constexpr char BACK_SLASH = '\\';
    static constexpr char FORW_SLASH = '/';
    /// The Windows separator and the other one, on every target.
    static constexpr char slashGood = BACK_SLASH;
    static constexpr char slashBad = FORW_SLASH;

    /// \name Making
    /// Plain copies: nothing is normalised or translated.
    /// @{
    FPath() = default;
    FPath(FPath const& other) = default;
    FPath(Str const& text) : BufStr(text) {}
    FPath(std::string const& text) : BufStr(text) {}
    FPath(char const* text, std::uint64_t len = 0) : BufStr(text, len) {}
    template <detail::StringView View>
    FPath(View text) : BufStr(text) {}
    template <detail::Index I>
    FPath(char const* text, I len) : FPath(text, static_cast<std::uint64_t>(len)) {}
    /// A copy of the first text, then `add` of the second.
    FPath(Str const& a, Str const& b) : BufStr(a) { add(b); }
    FPath(Str const& a, char const* b) : BufStr(a) { add(b); }
    FPath(char const* a, char const* b) : BufStr(a) { add(b); }
    FPath(char const* a, Str const& b) : BufStr(a) { add(b); }
    /// `translateRoot` of the text.
    FPath(char const* text, TranslPath);
    FPath(Str const& text, TranslPath);

    FPath& operator=(FPath const& other) = default;
    FPath& operator=(Str const& text) { return BufStr::operator=(text), *this; }
    FPath& operator=(std::string const& text) { return BufStr::operator=(text), *this; }
    FPath& operator=(char const* text) { return BufStr::operator=(text), *this; }
    template <detail::StringView View>
    FPath& operator=(View text) {
        return BufStr::operator=(text), *this;
    }

    /// Becomes a copy of the first text, then `add` of the second; either may be a part of this path.
    FPath& assign(Str const& a, Str const& b);
    FPath& assign(Str const& a, char const* b) { return assign(a, Str(b)); }
    /// @}

    /// \name Changing
    /// @{

    /// Appends a component, with "/" before it where the path is not empty and does not end in "/". An empty component
    /// changes nothing; a leading slash in it is not removed: "a/" and "/b" give "a//b".
    /// \kept path-01: only "/" counts as an end here: "dir\" and "x" give "dir\/x"
    /// \cost one allocation at most, of exactly the new length
    FPath& add(char const* text, std::uint64_t len = 0) {
        // kept path-01: what is joined was mostly made by `add`, and a name may end in a backslash on the other system
        detail::joinPath<BufStr<255>>(*this, text, len, size_ != 0 && text_[size_ - 1] != FORW_SLASH);
        return *this;
    }
    FPath& add(Str const& text) { return add(text.c_str(), text.size()); }
    template <detail::StringView View>
    FPath& add(View text) {
        return text.empty() ? *this : add(text.data(), text.size());
    }
    /// Appends a component of one character: "dir" and 'z' give "dir/z". The byte 0 is no component.
    template <std::same_as<char> C>
    FPath& add(C c) {
        return add(&c, 1);
    }
    FPath& operator+=(char const* text) { return add(text); }
    FPath& operator+=(Str const& text) { return add(text); }
    FPath& operator+=(std::string const& text) { return add(text.c_str(), text.size()); }
    template <class Source>
    requires(detail::StringView<Source> || std::same_as<Source, char>) FPath& operator+=(Source source) {
        return add(source);
    }

    /// Appends an extension as it stands, with `addDot` after a "." unless the path ends or the extension begins in one.
    FPath& addExt(Str const& ext, bool addDot);
    /// Appends "\" unless the path ends in a slash of either kind.
    /// \kept path-02: an empty path becomes "\"
    FPath& assureTermSlash();
    /// Takes away one slash of either kind at the end, if there is one.
    FPath& remTermSlash();
    /// Turns every "\" into "/".
    FPath& replaceBackSlashes();
    static void replaceBackSlashes(char* text);
    /// Turns every "/" into "\".
    FPath& replaceSlashes();
    static void replaceSlashes(char* text);

    /// Becomes the normalised form of the source: each run of slashes is one "/", but the first run is "//" where it
    /// begins the source with two slashes or more ("\\\\srv\\share" gives "//srv/share").
    /// \param url  the first run becomes "//" wherever it stands and however long it is ("file:/srv" gives "file://srv")
    /// \kept path-03: with `url` that holds for any text: "a/" gives "a//"
    /// \cost the capacity becomes at least the source's length + 2
    FPath& normalize(char const* source, bool url);

    /// Puts the root folder in place of a fake root at the front; a path without one stays as it is. The rest follows as
    /// it stands: "/scsi0/tmp" gives the root and "/tmp". Translating again changes nothing.
    FPath& translateRoot();
    /// Becomes the translated form of the text; with a length not a character behind it is looked at.
    FPath& translateRoot(Str const& text) { return translateRoot(text.c_str(), text.size()); }
    FPath& translateRoot(char const* text, std::uint64_t len = 0);

    /// Appends the text with its percent escapes decoded. A "%" without two hexadecimal digits behind it is a character
    /// like any other, and "%00" is dropped.
    /// \kept path-04: an escape that begins the text, or follows another directly, has all that follows appended before
    ///       it, undecoded, up to the view's end or a zero: "%41" appends "%41" and then "A"
    FPath& addDecodedUrl(Str const& text);

    /// Becomes the network path of a "file" URL: "file://srv/a%20b" gives "//srv/a b", by the rules of `addDecodedUrl`.
    /// The scheme may be in any case; user and password are dropped.
    /// \return false, with the path as it was, for any other text and for one of fewer than 8 characters
    bool ConvertFileURLtoUNC(char const* url);
    bool ConvertFileURLtoUNC(Str const& url);
    /// @}

    /// \name Asking
    /// Each has a member form and a static one; null is an empty text.
    /// @{

    /// Whether a character is a slash of either kind.
    static bool isSlash(char c) { return c == BACK_SLASH || c == FORW_SLASH; }
    /// Whether the character at an index is; false at the size and beyond.
    template <detail::Index I>
    requires(!std::same_as<I, char>) bool isSlash(I index) const {
        auto const i = static_cast<std::uint64_t>(index);
        return i < size_ && isSlash(text_[i]);
    }

    /// Begins with a slash, or as `isDos` has it.
    bool isAbsolute() const { return isAbsolute(text_); }
    static bool isAbsolute(char const* text);
    /// Begins with any character, ":" and a slash; the character need not be a letter.
    bool isDos() const { return isDos(text_); }
    static bool isDos(char const* text);
    /// Behind the first ":" stand two slashes and another character.
    bool isURL() const { return isURL(text_); }
    static bool isURL(char const* text);
    /// Begins with a slash and a fake root, and then ends or goes on with a slash. Upper and lower case differ. A path
    /// that begins with the root folder's own text is not fake.
    bool isFake() const { return isFake(text_); }
    static bool isFake(char const* text);
    /// Contains "*" or "?".
    bool isWildCard() const { return isWildCard(text_); }
    static bool isWildCard(char const* text);

    /// Whether this whole path matches the pattern. "*" stands for any characters and "?" for any one, slashes included;
    /// runs of slashes of either kind match each other; upper and lower case differ.
    /// \kept path-06: a "*" never stands for nothing at the end of the name when more of the pattern follows it than "*"s,
    ///       and a "*" that meets a "*" in the name stands for that one character: "*" does not match "*a"
    /// \cost at most the product of both lengths, mostly their sum
    bool matchWildCard(char const* pattern) const { return matchWildCard(pattern, text_); }
    static bool matchWildCard(char const* pattern, char const* name);

    /// Whether `other` is this path or lies in it.
    bool isSub(char const* other) const { return isSub(other, text_); }
    /// Whether `dir` is `path` or leads to it, component by component, whatever the case of the letters. An empty `dir`
    /// leads everywhere. Slashes at the end do not matter.
    static bool isSub(char const* path, char const* dir);

    /// The index behind the last slash; 0 without one.
    std::uint64_t offsetName() const { return offsetName(text_, size_); }
    static std::uint64_t offsetName(char const* text, std::uint64_t len = 0);

    /// Cuts at the last slash, which goes to neither part. Without one `dir` is empty; a slash at the end gives an empty
    /// name.
    /// \kept path-05: where the only slash is the first character, `dir` is the whole text: "/abc" gives "/abc" and "abc"
    void split(FPath& dir, FPath& name) const { split(text_, dir, name, size_); }
    static void split(char const* text, FPath& dir, FPath& name, std::uint64_t len = 0);

    /// Takes "scheme://user:password@host/path" apart; `path` receives what follows the last "@", the host included.
    /// Without an "@" user and password stay as they were; without a ":" before it only the password does.
    /// \param scheme  each output may be null
    /// \return false, with all outputs as they were, where there is no "://"
    static bool ParseUrl(Str const& url, BufStr<255>* scheme, FPath* path, BufStr<255>* user, BufStr<255>* password);
    /// @}
};

template <>
inline constexpr bool detail::IS_TEXT<FPath> = true;

static_assert(sizeof(FPath) == sizeof(BufStr<255>));

} // namespace ZOR_Basis

template <>
struct std::hash<ZOR_Basis::FPath> : std::hash<ZOR_Basis::BufStr<255>> {};

#endif
