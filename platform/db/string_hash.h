#pragma once
// A hash of a string's characters for the maps looked up on every painted or measured cell
// (fields by name, texts by width): the standard library's byte hash, which costs far less per
// look-up than Qt's seeded string hash.
#include <QString>

#include <functional>
#include <string_view>

namespace vex::platform {

struct StringHash {
    size_t operator()(const QString &text) const noexcept
    {
        return std::hash<std::u16string_view>{}(std::u16string_view(
            reinterpret_cast<const char16_t *>(text.constData()), size_t(text.size())));
    }
};

} // namespace vex::platform
