// Filling the placeholder words of a code template.
#pragma once

#include "platform/text.h"

#include <vector>

namespace platform {

// A code template being filled. Each Fill finds `word` from byte position `start`
// of the text as the earlier fills left it and replaces exactly the word's bytes
// with `value` (a count of 0 inserts before the word). When the word is not found
// the value replaces the first bytes of the text, as a start below 1 does.
//
// Unlike a bare FindText/ReplaceTextAt pair, a fill never matches inside a value
// that an earlier fill of this template inserted: the search skips inserted spans.
// For values that hold no placeholder word the result and every start position are
// byte-identical to the plain sequence.
class TemplateFill {
public:
    explicit TemplateFill(TextValue text);

    // Returns the position the word was found at (-1 when absent).
    std::int64_t Fill(std::string_view word, std::string_view value, std::int64_t start = 1);
    std::int64_t Fill(std::string_view word, std::string_view value, std::int64_t start, std::int64_t count);

    // Where Fill would find `word` from `start`, skipping inserted values (-1 when absent).
    std::int64_t Find(std::string_view word, std::int64_t start = 1) const;

    const TextValue& Text() const { return text_; }

private:
    struct Span {
        std::int64_t begin;  // 0-based
        std::int64_t end;    // exclusive
    };
    TextValue text_;
    std::vector<Span> inserted_;
};

}  // namespace platform
