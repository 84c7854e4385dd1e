/// \file
/// `FPath`: a path as narrow text.
///
/// A path is a `BufStr<255>` with path operations. All members of that class work on it, except that `add` and `+=`
/// append path components here; a single character is a component, too. `<<` appends text unchanged. Nothing in this
/// class touches the file system.
///
///     FPath page(Sys::temp());
///     page.add("jobs").add("7");      // ".../tmp/jobs/7"
///     FPath folder, name;
///     page.split(folder, name);       // ".../tmp/jobs" and "7"
///
/// **Slashes.** Functions that read a path accept both kinds as separators. `add` and `normalize` write "/",
/// `assureTermSlash` writes "\".
///
/// **Fake roots.** The server's paths may begin with a device: "/scsi0/tmp/a", "/JS_Root/b". `translateRoot` replaces
/// the device by the installation's root folder (`Sys::root()`). The first test determines the root, which is then
/// kept. While the root is empty no path is fake, unless the root is the whole file system, "/" on Linux.
///
/// **Sources.** A length of 0 means "up to the terminator"; a null text counts as empty. A `std::string_view` counts as
/// a `std::string` with the same bytes, and compares like one. A source may lie inside the path's own text, but an
/// output of `split` or `ParseUrl` must not be the source.
///
/// \thread one thread at a time for each object; the root is determined once, whichever thread asks first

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

/// Selects the constructors that translate a fake root.
struct TranslPath {};

class ZB_API FPath : public BufStr<255> {
public:
    /// The two kinds of slash.
    static constexpr char BACK_SLASH = '\\';
    static constexpr char FORW_SLASH = '/';
    /// The Windows separator and the other one, on every target.
    static constexpr char slashGood = BACK_SLASH;
    static constexpr char slashBad = FORW_SLASH;

    /// \name Making
    /// Copies; nothing is normalised or translated.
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
    /// Assigns a copy, as to any `BufStr`.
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

    /// Appends a component, with "/" before it unless the path is empty or ends in "/". An empty component changes
    /// nothing; a leading slash of the component is not removed: "a/" and "/b" give "a//b".
    /// \kept path-01: only "/" counts as a separator here: "dir\" and "x" give "dir\/x"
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
    /// Appends a component of one character: "dir" and 'z' give "dir/z". The byte 0 appends nothing.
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

    /// Appends an extension unchanged. With `addDot` a "." precedes it, unless the path ends or the extension begins
    /// with one.
    FPath& addExt(Str const& ext, bool addDot);
    /// Appends "\" unless the path ends in a slash of either kind.
    /// \kept path-02: an empty path becomes "\"
    FPath& assureTermSlash();
    /// Removes one trailing slash of either kind, if there is one.
    FPath& remTermSlash();
    /// Replaces every "\" by "/".
    FPath& replaceBackSlashes();
    static void replaceBackSlashes(char* text);
    /// Replaces every "/" by "\".
    FPath& replaceSlashes();
    static void replaceSlashes(char* text);

    /// Assigns the normalised form of the source: each run of slashes becomes one "/", except that a run of two or more
    /// at the front becomes "//" ("\\\\srv\\share" gives "//srv/share").
    /// \param url  makes the first run "//", wherever it stands and however long it is ("file:/srv" gives "file://srv")
    /// \kept path-03: `url` has this effect on any text: "a/" gives "a//"
    /// \cost the capacity becomes at least the source's length + 2
    FPath& normalize(char const* source, bool url);

    /// Replaces a fake root at the front by the root folder; a path without one does not change. The rest is appended
    /// unchanged: "/scsi0/tmp" gives the root and "/tmp". A second translation changes nothing.
    FPath& translateRoot();
    /// Assigns the translated form of the text; with a length, nothing behind it is read.
    FPath& translateRoot(Str const& text) { return translateRoot(text.c_str(), text.size()); }
    FPath& translateRoot(char const* text, std::uint64_t len = 0);

    /// Appends the text with its percent escapes decoded. A "%" that two hexadecimal digits do not follow is an
    /// ordinary character, and "%00" is dropped.
    /// \kept path-04: for an escape that begins the text, or directly follows another, the function first appends the
    ///     undecoded text from that escape up to the view's end or a zero, and then the decoded character: "%41"
    ///     appends "%41" and then "A"
    FPath& addDecodedUrl(Str const& text);

    /// Assigns the network path of a "file" URL: "file://srv/a%20b" gives "//srv/a b", decoded like `addDecodedUrl`.
    /// The scheme may be in any case; user and password are dropped.
    /// \return false, with the path unchanged, for any other text and for one of fewer than 8 characters
    bool ConvertFileURLtoUNC(char const* url);
    bool ConvertFileURLtoUNC(Str const& url);
    /// @}

    /// \name Asking
    /// Each has a member form and a static form; a null text counts as empty.
    /// @{

    /// Tells whether a character is a slash of either kind.
    static bool isSlash(char c) { return c == BACK_SLASH || c == FORW_SLASH; }
    /// The same for the character at an index; false at the size and beyond.
    template <detail::Index I>
    requires(!std::same_as<I, char>) bool isSlash(I index) const {
        auto const i = static_cast<std::uint64_t>(index);
        return i < size_ && isSlash(text_[i]);
    }

    /// Tells whether the path begins with a slash or is a DOS path (`isDos`).
    bool isAbsolute() const { return isAbsolute(text_); }
    static bool isAbsolute(char const* text);
    /// Tells whether the path begins with any one character, ":" and a slash; the character need not be a letter.
    bool isDos() const { return isDos(text_); }
    static bool isDos(char const* text);
    /// Tells whether two slashes and a further character follow the first ":".
    bool isURL() const { return isURL(text_); }
    static bool isURL(char const* text);
    /// Tells whether the path begins with a slash and a fake root and then ends or continues with a slash. The
    /// comparison is case-sensitive. A path that begins with the text of the root folder is not fake.
    bool isFake() const { return isFake(text_); }
    static bool isFake(char const* text);
    /// Tells whether the path contains "*" or "?".
    bool isWildCard() const { return isWildCard(text_); }
    static bool isWildCard(char const* text);

    /// Tells whether the whole path matches the pattern. "*" matches any characters and "?" any single one, slashes
    /// included; runs of slashes of either kind match each other; the comparison is case-sensitive.
    /// \kept path-06: at the end of the name a "*" does not match the empty text if more than "*"s follow it in the
    ///     pattern, and a "*" that meets a "*" in the name matches that one character: "*" does not match "*a"
    /// \cost at most the product of both lengths, usually their sum
    bool matchWildCard(char const* pattern) const { return matchWildCard(pattern, text_); }
    static bool matchWildCard(char const* pattern, char const* name);

    /// Tells whether `other` is this path or lies below it.
    bool isSub(char const* other) const { return isSub(other, text_); }
    /// Tells whether `path` is `dir` or lies below it. Components compare without regard to case; trailing slashes do
    /// not matter. Every path lies below an empty `dir`.
    static bool isSub(char const* path, char const* dir);

    /// Returns the index after the last slash; 0 if there is none.
    std::uint64_t offsetName() const { return offsetName(text_, size_); }
    static std::uint64_t offsetName(char const* text, std::uint64_t len = 0);

    /// Splits at the last slash, which belongs to neither part. Without a slash `dir` is empty; a trailing slash gives
    /// an empty name.
    /// \kept path-05: if the only slash is the first character, `dir` is the whole text: "/abc" gives "/abc" and "abc"
    void split(FPath& dir, FPath& name) const { split(text_, dir, name, size_); }
    static void split(char const* text, FPath& dir, FPath& name, std::uint64_t len = 0);

    /// Splits "scheme://user:password@host/path"; `path` receives what follows the last "@", including the host.
    /// Without an "@" user and password are unchanged; without a ":" before it only the password is.
    /// \param scheme  receives the scheme; each output may be null
    /// \return false, with all outputs unchanged, if there is no "://"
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
