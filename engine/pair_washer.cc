#include "engine/pair_washer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ostrelvane {

PairWasher::PairWasher(std::string_view search, std::string_view replace)
    : finder_(search), replace_(replace) {
    if (search.find_first_of("\r\n") != std::string_view::npos ||
        replace.find_first_of("\r\n") != std::string_view::npos) {
        throw std::invalid_argument("a search or replace item cannot hold a line break");
    }
}

bool PairWasher::occursIn(std::string_view text) const {
    return finder_.find(text) != SubstringFinder::npos;
}

// Whether the window that starts at out[k] (running past out's end) and takes the rest of its
// bytes from the front of rest equals the search item. The caller ensures the window reaches
// into rest.
bool PairWasher::matchesAcross(std::string_view out, std::size_t k, std::string_view rest) const {
    const std::string_view search = finder_.needle();
    const std::size_t have = out.size() - k;
    const std::size_t need = search.size() - have;
    return std::memcmp(out.data() + k, search.data(), have) == 0 &&
           std::memcmp(rest.data(), search.data() + have, need) == 0;
}

std::uint64_t PairWasher::wash(std::string_view text, std::string& out) const {
    const std::size_t s = searchSize();
    if (s == 0) {
        out.append(text);  // an empty search item matches nothing
        return 0;
    }
    // out holds the washed line so far; text[i..] is what has not been looked at. The scan's
    // window starts at out[k]: inside out only just after a replacement, whose tail (and, when
    // the scan steps back, what stood before it) may form a new occurrence with the bytes that
    // follow. Windows can cross a line break but never match there: items hold no line break.
    const auto regionStart = static_cast<std::int64_t>(out.size());
    const std::int64_t step = growth() + 1;  // R - S + 1
    std::uint64_t replaced = 0;
    std::size_t i = 0;
    std::size_t k = out.size();
    auto replaceAt = [&](std::size_t at) {
        ++replaced;
        out.resize(at);
        out.append(replace_);
        k = static_cast<std::size_t>(std::max(regionStart, static_cast<std::int64_t>(at) + step));
    };
    for (;;) {
        if (k >= out.size()) {
            // The window starts in untouched text: jump straight to the next occurrence.
            const std::size_t hit = finder_.find(text, i);
            if (hit == SubstringFinder::npos) break;
            out.append(text.substr(i, hit - i));
            i = hit + s;
            replaceAt(out.size());
            continue;
        }
        const std::size_t need = s - (out.size() - k);
        if (need > text.size() - i) break;  // this window and every later one run past the end
        if (matchesAcross(out, k, text.substr(i))) {
            i += need;
            replaceAt(k);
        } else {
            ++k;
        }
    }
    out.append(text.substr(i));
    return replaced;
}

}  // namespace ostrelvane
