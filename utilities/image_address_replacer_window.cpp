#include "utilities/image_address_replacer_window.h"

#include "generators/window_support.h"
#include "platform/system.h"

#include <cstdint>
#include <string_view>
#include <vector>

using namespace platform;

namespace {

constexpr WindowControls ui{ImageAddressReplacerWindow};

ComponentRef TableBox() { return ui.Unit("编辑框EX1"); }
ComponentRef AddressBox() { return ui.Unit("编辑框EX2"); }

// Every address of the box: from an "http://" up to, not including, the first ".gif"
// after it; whatever stands between addresses is skipped. An "http://" with no ".gif"
// after it gives no address (an empty one would wipe a local path out).
std::vector<TextValue> CollectAddresses(std::string_view box)
{
    std::vector<TextValue> addresses;
    std::int64_t h = 0;
    for (;;) {
        const std::int64_t s = FindText(box, "http://", h + 1);
        if (s <= 0)
            break;
        const std::int64_t g = FindText(box, ".gif", s);
        if (g <= 0)
            break;  // no later "http://" has a ".gif" after it either
        addresses.push_back(GetTextMiddle(box, s, g - s));
        h = s;
    }
    return addresses;
}

// The table with the addresses, in order, in place of the img values after "<table "
// (every img value when there is none). A value is replaced only when it ends in
// ".gif" before the first ">" after its "img src=": the byte after "img src=" (the
// quote) stays, then the address, then ".gif" and the rest. An img element whose
// value does not end so keeps its value and the address goes to the next one;
// addresses left over when no element is left are ignored.
//
// The text is read once from the front and the result built behind the read position;
// searching on in the old text from there finds what a search in the rewritten text
// would, since both are the same bytes from that point on.
TextValue RewriteTable(std::string_view table, const std::vector<TextValue>& addresses)
{
    TextValue out;
    out.reserve(table.size());
    std::int64_t copied = 0;                         // bytes of the table already in `out`
    std::int64_t from = FindText(table, "<table ");  // -1 when absent: search from byte 1
    std::size_t next = 0;                            // the address that goes in next
    while (next < addresses.size()) {
        const std::int64_t p = FindText(table, "img src=", from);
        if (p <= 0)
            break;  // no element left: the remaining addresses are ignored
        const std::int64_t e = FindText(table, ".gif", p);
        // The first ">" from the byte after "img src=" on, as a 1-based position (none:
        // the tag runs to the end). ">" is never the second byte of a Chinese character,
        // so a plain byte search finds it even in text with stray bytes.
        const auto found = table.find('>', static_cast<std::size_t>(p + 7));
        const std::int64_t close =
            found == std::string_view::npos ? GetTextLength(table) + 1 : static_cast<std::int64_t>(found) + 1;
        // ".gif" must come after the kept byte and before the tag closes; otherwise this
        // element keeps its value and the address goes to the next one.
        if (e < p + 9 || e >= close) {
            from = p + 8;
            continue;
        }
        out.append(table.substr(static_cast<std::size_t>(copied), static_cast<std::size_t>(p + 8 - copied)));
        out.append(addresses[next++]);
        copied = e - 1;  // ".gif" and what follows stay
        from = e;
    }
    out.append(table.substr(static_cast<std::size_t>(copied)));
    return out;
}

void ReplaceImageAddresses(const EventArgs&)
{
    const auto addresses = CollectAddresses(Content(AddressBox()));
    SetClipboardText(RewriteTable(Content(TableBox()), addresses));
}

void ClearReplacerBoxes(const EventArgs&)
{
    SetContent(TableBox(), TextValue());
    SetContent(AddressBox(), TextValue());
}

std::vector<HandlerBinding> Handlers()
{
    return {
        {"按钮EX1", EventClicked, ClearReplacerBoxes},
        {"按钮EX2", EventClicked, ReplaceImageAddresses},
    };
}

}  // namespace

const WindowClass ImageAddressReplacerWindow{"ImageAddressReplacerWindow", "layouts/image_address_replacer.json",
                                             Handlers};
