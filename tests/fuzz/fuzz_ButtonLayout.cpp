// The button layout file: reading stops cleanly at the first bad record, and
// every record kept names a real button and screen at a finite place.
#include "_GameObjects/obj_ButtonLayout.h"
#include "tests/fuzz/fuzz_Check.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ButtonLayout layout;
    const bool complete = layout.parse(bytes);
    FUZZ_CHECK(complete == (layout.badLine() == 0));
    int lines = 1;
    for (char c : bytes) lines += c == '\n';
    FUZZ_CHECK(layout.badLine() >= 0 && layout.badLine() <= lines);
    FUZZ_CHECK(layout.records().size() <= size / 4 + 1); // a record is at least "a b0,0,0,0"
    for (const ButtonRecord& r : layout.records()) {
        FUZZ_CHECK(r.buttonId >= 0 && r.buttonId < ButtonLayout::kButtonCount);
        FUZZ_CHECK(!r.screenListed || !ButtonLayout::screenName(r.screen).empty());
        FUZZ_CHECK(std::isfinite(r.left) && std::isfinite(r.top));
        FUZZ_CHECK(std::isfinite(r.width) && std::isfinite(r.height));
    }
    // Reading is repeatable: a second parse of the same bytes agrees.
    ButtonLayout again;
    FUZZ_CHECK(again.parse(bytes) == complete);
    FUZZ_CHECK(again.records().size() == layout.records().size());
    return 0;
}
