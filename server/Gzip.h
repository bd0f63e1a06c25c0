#pragma once

#include <string>
#include <string_view>

namespace standin {

// `bytes` as a gzip member (what "Content-Encoding: gzip" announces).
std::string gzipCompress(std::string_view bytes);

} // namespace standin
