// Placeholder fills that never match inside a value an earlier fill inserted.
#include "platform/fill.h"

#include <algorithm>

namespace platform {

TemplateFill::TemplateFill(TextValue text) : text_(std::move(text)) {}

std::int64_t TemplateFill::Fill(std::string_view word, std::string_view value, std::int64_t start)
{
    return Fill(word, value, start, static_cast<std::int64_t>(word.size()));
}

std::int64_t TemplateFill::Find(std::string_view word, std::int64_t start) const
{
    // Find the word as FindText does, but step over every match that touches an
    // inserted value and search on from the byte after that value. That byte is a
    // character boundary, because a value always replaced whole bytes from a found
    // word's start. An empty word matches at 1 whatever the start, so it is not
    // searched further.
    std::int64_t found = FindText(text_, word, start);
    while (found > 0 && !word.empty()) {
        const std::int64_t matchBegin = found - 1;
        const std::int64_t matchEnd = matchBegin + static_cast<std::int64_t>(word.size());
        const auto overlapping = std::find_if(inserted_.begin(), inserted_.end(),
                                              [&](const Span& s) { return s.begin < matchEnd && matchBegin < s.end; });
        if (overlapping == inserted_.end())
            break;
        // Spans are kept sorted and apart, so this resumes past the value; the
        // resume point is always after the match's start, so the loop ends.
        found = FindText(text_, word, overlapping->end + 1);
    }
    return found;
}

std::int64_t TemplateFill::Fill(std::string_view word, std::string_view value, std::int64_t start, std::int64_t count)
{
    const std::int64_t found = Find(word, start);

    // The edit ReplaceTextAt makes, with its clamping: a start below 1 (not found)
    // counts as 1, a count past the end stops at the end.
    const auto length = static_cast<std::int64_t>(text_.size());
    const std::int64_t at = std::clamp<std::int64_t>(found, 1, length + 1) - 1;
    const std::int64_t removed = std::clamp<std::int64_t>(count, 0, length - at);
    const auto added = static_cast<std::int64_t>(value.size());
    const std::int64_t delta = added - removed;
    text_ = ReplaceTextAt(text_, found, count, value);

    // Keep the inserted spans on the bytes they covered: a span after the edit moves
    // by the change in length, the parts of a span outside the replaced bytes stay,
    // and the new value joins the spans it touches.
    std::vector<Span> spans;
    spans.reserve(inserted_.size() + 2);
    for (const Span& s : inserted_) {
        if (s.end <= at) {
            spans.push_back(s);
            continue;
        }
        if (s.begin >= at + removed) {
            spans.push_back({s.begin + delta, s.end + delta});
            continue;
        }
        if (s.begin < at)
            spans.push_back({s.begin, at});
        if (s.end > at + removed)
            spans.push_back({at + added, s.end + delta});
    }
    if (added > 0)
        spans.push_back({at, at + added});
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    inserted_.clear();
    for (const Span& s : spans) {
        if (s.begin >= s.end)
            continue;
        if (!inserted_.empty() && s.begin <= inserted_.back().end) {
            inserted_.back().end = std::max(inserted_.back().end, s.end);
        } else {
            inserted_.push_back(s);
        }
    }
    return found;
}

}  // namespace platform
