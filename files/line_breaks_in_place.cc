#include "files/line_breaks_in_place.h"

#include <cstring>

namespace ostrelvane {

void normalizeLineBreaksInPlace(std::string& bytes) {
    char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    const void* firstCr = std::memchr(begin, '\r', bytes.size());
    if (!firstCr) return;
    // The text only shrinks (CR LF becomes LF), so the write position never passes the read one.
    char* out = static_cast<char*>(const_cast<void*>(firstCr));
    for (const char* in = out; in < end;) {
        const void* cr = std::memchr(in, '\r', static_cast<std::size_t>(end - in));
        const char* stop = cr ? static_cast<const char*>(cr) : end;
        const auto run = static_cast<std::size_t>(stop - in);
        if (out != in) std::memmove(out, in, run);
        out += run;
        if (stop == end) break;
        *out++ = '\n';
        in = stop + 1;
        if (in < end && *in == '\n') ++in;
    }
    bytes.resize(static_cast<std::size_t>(out - begin));
}

}  // namespace ostrelvane
