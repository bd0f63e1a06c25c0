#include "platform/base/PropertyList.h"

#include "platform/base/Base64.h"
#include "platform/base/BinaryPropertyListShape.h"
#include "platform/base/FileUtils.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace base {
namespace {

// Seconds from 1970-01-01 to 2001-01-01, the epoch of property-list dates.
constexpr double kReferenceDateOffset = 978307200.0;
// Deeper nesting than this is treated as damage rather than recursed into.
constexpr int kMaxDepth = 256;
// A binary list can refer to one object many times; libplist copies it each
// time, so a small file could expand into more nodes than memory holds.
constexpr std::size_t kMaxBinaryNodes = 1'000'000;

struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

void plistLog(const std::string& message) { std::fprintf(stderr, "[PropertyList] %s\n", message.c_str()); }

std::optional<Json> toJson(plist_t node, int depth);

// libplist parses XML nesting of any depth but frees it recursively, which
// overflows the stack on a hostile file: count the depth before handing the
// text over.
bool xmlNestingWithinLimit(std::string_view xml)
{
    int depth = 0;
    for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
        std::string_view tag = xml.substr(at + 1);
        bool closing = !tag.empty() && tag.front() == '/';
        if (closing)
            tag.remove_prefix(1);
        size_t nameLength = tag.starts_with("dict") ? 4 : tag.starts_with("array") ? 5 : 0;
        if (nameLength == 0 || tag.size() <= nameLength || tag[nameLength] != '>')
            continue; // another element, or an empty "<dict/>"
        depth += closing ? -1 : 1;
        if (depth > kMaxDepth)
            return false;
    }
    return true;
}

std::optional<Json> dictToJson(plist_t node, int depth)
{
    Json object = Json::object();
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    if (!iter)
        return object;
    bool ok = true;
    while (ok) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter, &key, &item);
        if (!item) {
            free(key);
            break;
        }
        std::optional<Json> value = toJson(item, depth + 1);
        ok = value && key;
        if (ok)
            object[key] = std::move(*value);
        free(key);
    }
    free(iter);
    if (!ok)
        return std::nullopt;
    return object;
}

std::optional<Json> arrayToJson(plist_t node, int depth)
{
    Json array = Json::array();
    uint32_t size = plist_array_get_size(node);
    for (uint32_t i = 0; i < size; ++i) {
        std::optional<Json> value = toJson(plist_array_get_item(node, i), depth + 1);
        if (!value)
            return std::nullopt;
        array.push_back(std::move(*value));
    }
    return array;
}

std::optional<Json> toJson(plist_t node, int depth)
{
    if (!node || depth > kMaxDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_DICT:
        return dictToJson(node, depth);
    case PLIST_ARRAY:
        return arrayToJson(node, depth);
    case PLIST_STRING:
    case PLIST_KEY: {
        if (plist_get_node_type(node) == PLIST_KEY) {
            char* text = nullptr;
            plist_get_key_val(node, &text);
            Json value = text ? std::string(text) : std::string();
            free(text);
            return value;
        }
        char* text = nullptr;
        plist_get_string_val(node, &text);
        Json value = text ? std::string(text) : std::string();
        free(text);
        return value;
    }
    case PLIST_BOOLEAN: {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return Json(flag != 0);
    }
    case PLIST_UINT:
    case PLIST_UID: {
        // Stored unsigned; negative integers come back as their two's complement.
        uint64_t raw = 0;
        if (plist_get_node_type(node) == PLIST_UID)
            plist_get_uid_val(node, &raw);
        else
            plist_get_uint_val(node, &raw);
        return Json(static_cast<int64_t>(raw));
    }
    case PLIST_REAL: {
        double real = 0;
        plist_get_real_val(node, &real);
        // JSON has no NaN or infinity: such a value (only a damaged file
        // holds one) reads as 0.
        return Json(std::isfinite(real) ? real : 0.0);
    }
    case PLIST_DATE: {
        int32_t sec = 0;
        int32_t usec = 0;
        plist_get_date_val(node, &sec, &usec);
        return Json(kReferenceDateOffset + sec + usec / 1e6);
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        std::string encoded = base64Encode(std::string_view(bytes ? bytes : "", bytes ? length : 0));
        free(bytes);
        return Json(encoded);
    }
    default:
        return std::nullopt;
    }
}

PlistPtr fromJson(const Json& value, int depth)
{
    if (depth > kMaxDepth)
        return nullptr;
    switch (value.type()) {
    case Json::value_t::object: {
        PlistPtr dict(plist_new_dict());
        for (auto it = value.begin(); it != value.end(); ++it) {
            PlistPtr item = fromJson(it.value(), depth + 1);
            if (!item)
                return nullptr;
            plist_dict_set_item(dict.get(), it.key().c_str(), item.release());
        }
        return dict;
    }
    case Json::value_t::array: {
        PlistPtr array(plist_new_array());
        for (const Json& element : value) {
            PlistPtr item = fromJson(element, depth + 1);
            if (!item)
                return nullptr;
            plist_array_append_item(array.get(), item.release());
        }
        return array;
    }
    case Json::value_t::string:
        return PlistPtr(plist_new_string(value.get_ref<const std::string&>().c_str()));
    case Json::value_t::boolean:
        return PlistPtr(plist_new_bool(value.get<bool>() ? 1 : 0));
    case Json::value_t::number_integer:
        return PlistPtr(plist_new_uint(static_cast<uint64_t>(value.get<int64_t>())));
    case Json::value_t::number_unsigned:
        // Kept within the signed range the XML form reads back.
        if (value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return PlistPtr(plist_new_real(value.get<double>()));
        return PlistPtr(plist_new_uint(value.get<uint64_t>()));
    case Json::value_t::number_float:
        return PlistPtr(plist_new_real(value.get<double>()));
    default:
        return nullptr; // null, discarded, binary
    }
}

std::string binaryToXml(std::string_view bytes)
{
    // libplist's binary reader recurses without a bound: check the shape first.
    if (!binaryPropertyListWithinLimits(bytes, kMaxDepth, kMaxBinaryNodes))
        return {};
    plist_t root = nullptr;
    plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    PlistPtr owner(root);
    if (!root)
        return {};
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    std::string text = xml ? std::string(xml, length) : std::string();
    plist_to_xml_free(xml);
    return text;
}

} // namespace

std::optional<Json> PropertyList::parse(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    // Every list is read as XML without NUL bytes: libplist asserts (and so
    // aborts the program) when a key or string it hands out holds a NUL, which
    // a damaged binary file can carry. A binary list is first turned into XML.
    std::string xml = bytes.starts_with("bplist") ? binaryToXml(bytes) : std::string(bytes);
    std::erase(xml, '\0');
    if (xml.empty() || !xmlNestingWithinLimit(xml))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_xml(xml.c_str(), static_cast<uint32_t>(xml.size()), &root);
    PlistPtr owner(root);
    if (!root)
        return std::nullopt;
    return toJson(root, 0);
}

std::optional<Json> PropertyList::read(const std::filesystem::path& path)
{
    std::error_code ec;
    std::optional<std::string> bytes = readFile(path, ec);
    if (!bytes) {
        plistLog("Could not read " + path.string() + ": " + ec.message());
        return std::nullopt;
    }
    std::optional<Json> value = parse(*bytes);
    if (!value)
        plistLog("Could not read " + path.string() + ": not a property list");
    return value;
}

std::optional<std::string> PropertyList::toXml(const Json& value)
{
    PlistPtr root = fromJson(value, 0);
    if (!root)
        return std::nullopt;
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    if (!xml)
        return std::nullopt;
    std::string text(xml, length);
    plist_to_xml_free(xml);
    return text;
}

bool PropertyList::write(const std::filesystem::path& path, const Json& value, std::error_code& error)
{
    std::optional<std::string> xml = toXml(value);
    if (!xml) {
        error = std::make_error_code(std::errc::invalid_argument);
        plistLog("Not writing " + path.string() + ": the value holds something a property list cannot");
        return false;
    }
    if (!writeFileAtomically(path, *xml, error)) {
        plistLog("Could not write " + path.string() + ": " + error.message());
        return false;
    }
    return true;
}

} // namespace base
