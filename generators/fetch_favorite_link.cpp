#include "generators/fetch_favorite_link.h"

#include "platform/http.h"

using namespace platform;

namespace {

// What a page writes before the favourites address's query: "//" and the marketplace's
// favourites host, then the pop-up's path (47 bytes).
constexpr std::string_view kFavoriteLinkMarker = "//favorite.taobao.com/popup/add_collection.htm?";
// How many bytes from the marker's first byte the address may take.
constexpr std::size_t kFavoriteLinkSpan = 200;

}  // namespace

TextValue FindFavoriteLinkPart(std::string_view page)
{
    const std::size_t marker = page.find(kFavoriteLinkMarker);
    if (marker == std::string_view::npos)
        return {};
    const std::string_view piece = page.substr(marker, kFavoriteLinkSpan);
    return TextValue(piece.substr(0, piece.find('"')));
}

TextValue FetchFavoriteLink(std::string_view address)
{
    const TextValue part = FindFavoriteLinkPart(ConvertToText(HttpReadFile(address)));
    return part.empty() ? TextValue{} : "http:" + part;
}
